#include "operations/verifier.h"

#include <algorithm>

#include "app/commands.h"
#include "app/main_form.h"
#include "app/number_text.h"
#include "app/platform.h"
#include "app/reporting.h"
#include "app/state.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/serial/serial_eeprom.h"

namespace voltrix {

namespace {
constexpr Color kButtonHighlight = 0x80000014;  // system colour 20
constexpr int kLaneHi = 1;                      // HiLow_button: 0 both, 1 hi byte, 2 low byte
constexpr int kLaneLow = 2;
}  // namespace

void Verifier::Verify_button_Click() {
    if (ctx_.form.CheckCode.Value == 1)
        VerifyCode();
    if (ctx_.form.CheckData.Value == 1)
        VerifyData();
}

// The bytes the comparison covers. With both lanes the image holds the whole
// device and the first CodeLength bytes are compared; with one lane only the
// ProgramLength bytes the Program command wrote hold image data (the rest of
// ProgramImage is left over from an earlier build). Never past the image.
std::int32_t Verifier::VerifyLength() const {
    const State& s = ctx_.s;
    const int lane = ctx_.form.HiLow_button.Chosen();
    const bool oneLane = lane == kLaneHi || lane == kLaneLow;
    std::int32_t length = s.ProgramLength;
    if (!oneLane)
        length = std::min(length, s.CodeLength);
    length = std::min({length, walk_.CodeWalkLength(), kProgramImageSize - 1});
    return std::max<std::int32_t>(0, length);
}

void Verifier::VerifyCode() {
    State& s = ctx_.s;
    s.OperationName = "Verifying";
    MainForm& f = ctx_.form;
    f.Verify_button.BackColor = kButtonHighlight;
    report_.DataFlowIndicatorOn();
    report_.LogMessage("Verify Function Started... Wait");
    options_.BuildProgramImage();
    f.ProgressBar1.Value = 0;
    regs_.Reset();
    s.CurrentAddress = 0;
    addr_.Endereco2Adr();
    addr_.SETADR();
    ctx_.platform.Sleep(500);
    regs_.REG4OFF();
    addr_.CEOEON();

    // A serial part is read over its bus and compared with the code buffer,
    // the bytes its programming writes.
    bool matched = false;
    if (s.DeviceFamily == "S") {
        matched = serial_.Verify24CXX(failingAddress_);
    } else {
        const std::int32_t length = VerifyLength();
        walk_.Prepare(length);
        const std::uint8_t* image = s.ProgramImage.data();
        matched = walk_.Run(length, [&](std::int32_t address, std::uint8_t byte) {
            if (byte != image[address]) {
                failingAddress_ = address;
                return false;
            }
            s.CurrentAddress = address + 1;
            return true;
        });
    }
    if (!matched) {
        ReportVerifyMismatch();
        return;
    }
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device Contents MATCHES with Buffer Contents");
    f.ProgressBar1.Value = 0;
    f.Verify_button.BackColor = kButtonFace;
    report_.PlaySoundEvent("OK");
    regs_.Reset();
}

void Verifier::VerifyData() {
    ctx_.platform.MessageBox("Please Write AT90S2313 VerifyData Routine", kApplicationTitle,
                             MsgButtons::Ok, MsgIcon::None, 1);
}

void Verifier::ReportVerifyMismatch() {
    const State& s = ctx_.s;
    report_.RaiseErrorAlert();
    report_.DataFlowIndicatorOff();
    report_.LogMessage(std::string(50, '*'));
    report_.LogMessage("Device Memory DOES NOT VERIFY with Buffer Contents");
    report_.LogMessage("Address: " + HexText(failingAddress_) + " ][ Buffer Data: " +
                       HexText((s.DeviceFamily == "S"
                                    ? s.CodeBuffer
                                    : s.ProgramImage)[static_cast<std::size_t>(failingAddress_)]) +
                       " ][ Device Data: " + HexText(s.DataByte));
    report_.LogMessage("Click on [ERROR] Alert to Reset the Situation");
    ctx_.form.Verify_button.BackColor = kButtonFace;
    report_.PlaySoundEvent("ERROR");
    regs_.Reset();
}

}  // namespace voltrix
