#include "app/reporting.h"

#include "app/atomic_file.h"
#include "app/main_form.h"
#include "app/maker_info.h"
#include "app/platform.h"
#include "app/print_format.h"
#include "app/state.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

constexpr const char* kLogFileName = "VOLTRIX.LOG";

std::string BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void Reporting::LogMessage(const std::string& message) {
    ctx_.form.SystemLog.AppendText("\r\n" + ctx_.platform.TimeOfDayText() + ">  " + message);
}

void Reporting::SetIndicator(Label& label, bool on) {
    label.ForeColor = on ? kWhite : kGrayText;
    // Operations keep the thread busy, so the label must repaint now.
    ctx_.platform.Refresh();
}

void Reporting::ErrorIndicatorOn() {
    SetIndicator(ctx_.form.Error_label, true);
}
void Reporting::ErrorIndicatorOff() {
    SetIndicator(ctx_.form.Error_label, false);
}
void Reporting::ProgramIndicatorOn() {
    SetIndicator(ctx_.form.Program_label, true);
}
void Reporting::ProgramIndicatorOff() {
    SetIndicator(ctx_.form.Program_label, false);
}
void Reporting::DataFlowIndicatorOn() {
    SetIndicator(ctx_.form.DataFlow_label, true);
}
void Reporting::DataFlowIndicatorOff() {
    SetIndicator(ctx_.form.DataFlow_label, false);
}

void Reporting::RaiseErrorAlert() {
    MainForm& f = ctx_.form;
    State& s = ctx_.s;
    ErrorIndicatorOn();
    s.SavedProgramEnabled = BoolText(f.Program_button.Enabled);
    s.SavedVerifyEnabled = BoolText(f.Verify_button.Enabled);
    s.SavedReadEnabled = BoolText(f.Read_button.Enabled);
    s.SavedDisplayEnabled = BoolText(f.Display_button.Enabled);
    f.Program_button.Enabled = false;
    f.Verify_button.Enabled = false;
    f.Read_button.Enabled = false;
    f.Display_button.Enabled = false;
}

void Reporting::Error_label_Click() {
    MainForm& f = ctx_.form;
    State& s = ctx_.s;
    if (f.Error_label.ForeColor != kWhite)
        return;
    ErrorIndicatorOff();
    ProgramIndicatorOff();
    DataFlowIndicatorOff();
    LogMessage("Error Alert was Turned Off");
    f.ProgressBar1.Value = 0;
    f.Program_button.Enabled = s.SavedProgramEnabled == "True";
    f.Verify_button.Enabled = s.SavedVerifyEnabled == "True";
    f.Read_button.Enabled = s.SavedReadEnabled == "True";
    f.Display_button.Enabled = s.SavedDisplayEnabled == "True";
    regs_.Reset();
}

void Reporting::PlaySoundEvent(const std::string& key) {
    const char* file = "error.wav";
    if (key == "INIT")
        file = "init.wav";
    else if (key == "DONE")
        file = "done.wav";
    else if (key == "SLIDE")
        file = "slide.wav";
    else if (key == "OK")
        file = "ok.wav";
    ctx_.platform.PlaySound(ctx_.platform.ProgramDirectory() + "/" + file);
}

void Reporting::SystemLog_Change() {
    ctx_.form.SystemLog.SelStart = static_cast<int>(ctx_.form.SystemLog.Text().size());
}

void Reporting::SystemLog_DblClick() {
    const std::string log = ctx_.form.SystemLog.Text();
    const double statCode = StatCode(log);
    Platform& p = ctx_.platform;
    std::string text;
    text += "VOLTRIX SYSTEM LOG FILE - KELVANE RESEARCH INC. " + MakerWebAddress(p) + "\r\n";
    text += "The following contents are the log from the Voltrix Program\r\n";
    text += p.ShortDateText() + " " + p.TimeOfDayText() + " StatCode:" + PrintNumber(statCode) +
            " Model:" + PrintNumber(ctx_.s.HardwareModel) + "\r\n";
    text += std::string(60, '-') + "\r\n";
    text += log + "\r\n";
    std::string error;
    if (!WriteFileAtomically(kLogFileName, text, error)) {
        const std::string message =
            std::string("System Log could not be saved to ") + kLogFileName + ": " + error;
        p.MessageBox(message, "System Log", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        LogMessage(message);
        return;
    }
    LogMessage("System Log was Saved to VOLTRIX.LOG file");
}

}  // namespace voltrix
