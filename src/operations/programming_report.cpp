#include "operations/programming_report.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void ProgrammingReport::ReportProgrammingFailure() {}
void ProgrammingReport::GoProgressiveBar1() {}

}  // namespace voltrix
