#include "operations/verifier.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void Verifier::Verify_button_Click() {}
void Verifier::VerifyCode() {}
void Verifier::VerifyData() {}
void Verifier::ReportVerifyMismatch() {}

}  // namespace voltrix
