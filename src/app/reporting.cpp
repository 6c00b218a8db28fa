#include "app/reporting.h"

#include "app/main_form.h"
#include "base/atomic_file.h"
#include "base/maker_info.h"
#include "base/print_format.h"
#include "base/state.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

constexpr const char* kLogFileName = "VOLTRIX.LOG";

}  // namespace

void Reporting::LogMessage(const std::string& message) {
    form_.SystemLog.AppendText("\r\n" + clock_.TimeOfDayText() + ">  " + message);
}

void Reporting::SetIndicator(Label& label, bool on) {
    label.ForeColor = on ? kWhite : kGrayText;
    // Operations keep the thread busy, so the label must repaint now.
    dialogs_.Refresh();
}

void Reporting::ErrorIndicatorOn() {
    SetIndicator(form_.Error_label, true);
}
void Reporting::ErrorIndicatorOff() {
    SetIndicator(form_.Error_label, false);
}
void Reporting::ProgramIndicatorOn() {
    SetIndicator(form_.Program_label, true);
}
void Reporting::ProgramIndicatorOff() {
    SetIndicator(form_.Program_label, false);
}
void Reporting::DataFlowIndicatorOn() {
    SetIndicator(form_.DataFlow_label, true);
}
void Reporting::DataFlowIndicatorOff() {
    SetIndicator(form_.DataFlow_label, false);
}

void Reporting::RaiseErrorAlert() {
    MainForm& f = form_;
    ErrorIndicatorOn();
    saved_ = {f.Program_button.Enabled, f.Verify_button.Enabled, f.Read_button.Enabled,
              f.Display_button.Enabled};
    f.Program_button.Enabled = false;
    f.Verify_button.Enabled = false;
    f.Read_button.Enabled = false;
    f.Display_button.Enabled = false;
}

void Reporting::Error_label_Click() {
    MainForm& f = form_;
    if (!ErrorAlertRaised())
        return;
    ErrorIndicatorOff();
    ProgramIndicatorOff();
    DataFlowIndicatorOff();
    LogMessage("Error Alert was Turned Off");
    f.ProgressBar1.Value = 0;
    f.Program_button.Enabled = saved_.program;
    f.Verify_button.Enabled = saved_.verify;
    f.Read_button.Enabled = saved_.read;
    f.Display_button.Enabled = saved_.display;
    regs_.Reset();
}

// The alert is lit exactly while the ERROR label shows white.
bool Reporting::ErrorAlertRaised() const {
    return form_.Error_label.ForeColor == kWhite;
}

void Reporting::PlaySoundEvent(Sound sound) {
    const char* file = "error.wav";
    switch (sound) {
        case Sound::Init:
            file = "init.wav";
            break;
        case Sound::Done:
            file = "done.wav";
            break;
        case Sound::Slide:
            file = "slide.wav";
            break;
        case Sound::Ok:
            file = "ok.wav";
            break;
        case Sound::Error:
            break;
    }
    sounds_.PlaySound(paths_.ProgramDirectory() + "/" + file);
}

void Reporting::SystemLog_Change() {
    form_.SystemLog.SelStart = static_cast<int>(form_.SystemLog.Text().size());
}

void Reporting::SystemLog_DblClick() {
    const std::string log = form_.SystemLog.Text();
    const double statCode = StatCode(log);
    std::string text;
    text +=
        "VOLTRIX SYSTEM LOG FILE - KELVANE RESEARCH INC. " + MakerWebAddress(settings_) + "\r\n";
    text += "The following contents are the log from the Voltrix Program\r\n";
    text += clock_.ShortDateText() + " " + clock_.TimeOfDayText() +
            " StatCode:" + PrintNumber(statCode) + " Model:" + PrintNumber(ctx_.s.HardwareModel) +
            "\r\n";
    text += std::string(60, '-') + "\r\n";
    text += log + "\r\n";
    std::string error;
    if (!WriteFileAtomically(kLogFileName, text, error)) {
        const std::string message =
            std::string("System Log could not be saved to ") + kLogFileName + ": " + error;
        dialogs_.MessageBox(message, "System Log", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        LogMessage(message);
        return;
    }
    LogMessage("System Log was Saved to VOLTRIX.LOG file");
}

}  // namespace voltrix
