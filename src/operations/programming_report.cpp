#include "operations/programming_report.h"

#include "app/main_form.h"
#include "base/number_text.h"
#include "base/reporter.h"
#include "base/state.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"

namespace voltrix {

void ProgrammingReport::ReportProgrammingFailure() {
    State& s = ctx_.s;
    failure_ = {s.CurrentAddress, s.ProgramByte, s.DataByte};
    s.Reg0Value = 0;
    regs_.SetReg0();
    addr_.CEOFF();
    addr_.OEOFF();
    report_.LogMessage("*** Programming Failure ***");
    report_.LogMessage("*** Address:" + HexText(s.CurrentAddress) + "h, Programming BYTE:" +
                       HexText(s.ProgramByte) + "h, Read BYTE:" + HexText(s.DataByte) + "h");
    report_.LogMessage("*** Aborting Programming - Click on [ERROR] Indicator to Reset");
    report_.RaiseErrorAlert();
    report_.ProgramIndicatorOn();
    s.ProgramFailed = 1;
    report_.PlaySoundEvent(Sound::Error);
}

void ProgrammingReport::GoProgressiveBar1() {
    State& s = ctx_.s;
    ++s.ProgressCount;
    if (s.ProgressCount != s.ProgressStep)
        return;
    s.ProgressCount = 0;
    ProgressBar& bar = ctx_.form.ProgressBar1;
    if (bar.Value < bar.Max)
        ++bar.Value;
}

}  // namespace voltrix
