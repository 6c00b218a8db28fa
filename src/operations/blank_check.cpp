#include "operations/blank_check.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void BlankChecker::Blank_button_Click() {}
void BlankChecker::BlankCode() {}
void BlankChecker::BlankData() {}
void BlankChecker::BlankCheckParallel() {}
void BlankChecker::ReportNotBlank() {}

}  // namespace voltrix
