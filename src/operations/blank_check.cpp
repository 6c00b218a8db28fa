#include "operations/blank_check.h"

#include "app/main_form.h"
#include "app/number_text.h"
#include "app/platform.h"
#include "app/reporting.h"
#include "app/state.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "hardware/timing.h"

namespace voltrix {

void BlankChecker::Blank_button_Click() {
    if (ctx_.form.CheckCode.Value == 1)
        BlankCode();
    if (ctx_.form.CheckData.Value == 1)
        BlankData();
}

void BlankChecker::BlankCode() {
    const State& s = ctx_.s;
    if (s.DeviceCode == "EN" || s.DeviceFamily == "P" || s.DeviceFamily == "F") {
        BlankCheckParallel();
    } else {
        ctx_.platform.MessageBox("Please Write Missing Routines at BLANKCODE", "Missing Routine",
                                 MsgButtons::Ok, MsgIcon::None, 1);
    }
}

void BlankChecker::BlankData() {
    ctx_.platform.MessageBox("Please Write AT90S2313 Check Blank Eeprom Routine",
                             "Routine Not Ready", MsgButtons::Ok, MsgIcon::None, 1);
}

void BlankChecker::BlankCheckParallel() {
    State& s = ctx_.s;
    s.OperationName = "Blank check";
    report_.DataFlowIndicatorOn();
    report_.LogMessage("Checking Device for BLANK (Erased)... Wait");
    regs_.Reset();
    s.CurrentAddress = 0;
    addr_.Endereco2Adr();
    addr_.SETADR();
    ctx_.platform.Sleep(500);
    regs_.REG4OFF();
    addr_.CEOEON();

    const std::int32_t length = walk_.CodeWalkLength();
    walk_.Prepare(length);
    Timing::Delay(100);  // a short pause before the first byte
    const bool blank = walk_.Run(length, [&](std::int32_t address, std::uint8_t byte) {
        if (byte == 0xFF)
            return true;
        failingAddress_ = address;
        return false;
    });
    if (!blank) {
        ReportNotBlank();
        return;
    }
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device IS BLANK (ERASED)");
    ctx_.form.ProgressBar1.Value = 0;
    report_.PlaySoundEvent("OK");
    regs_.Reset();
}

void BlankChecker::ReportNotBlank() {
    report_.RaiseErrorAlert();
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device IS NOT BLANK (ERASED)");
    report_.LogMessage("Address: " + HexText(failingAddress_) +
                       " ][ Device Data: " + HexText(ctx_.s.DataByte));
    report_.LogMessage("Click on [ERROR] alert to Reset the Situation");
    report_.PlaySoundEvent("ERROR");
}

}  // namespace voltrix
