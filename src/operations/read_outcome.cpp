#include "operations/read_outcome.h"

#include <string>

#include "base/context.h"
#include "app/main_form.h"
#include "base/reporter.h"
#include "base/state.h"
#include "base/text.h"
#include "buffers/checksums.h"
#include "buffers/hex_view.h"
#include "buffers/image_report.h"

namespace voltrix {

namespace {

std::string DeviceNameOf(const State& s) {
    const std::string name = Trim(s.SelectedDeviceName);
    return name.empty() ? "the device" : name;
}

}  // namespace

void ReportDeviceRead(Context& ctx, Reporter& report, HexView& view, std::int32_t bytesRead) {
    State& s = ctx.s;
    MainForm& f = ctx.form;
    report.DataFlowIndicatorOff();
    report.LogMessage(std::to_string(bytesRead) + " bytes Read from Device");
    report.LogMessage(ImageSumsLine(s.CodeBuffer.data(), static_cast<std::size_t>(bytesRead)));
    // The chip's contents are kept as read, for comparing with the code
    // buffer later; the header above the view names the chip and its sums.
    s.LastDeviceRead.assign(s.CodeBuffer.begin(), s.CodeBuffer.begin() + bytesRead);
    s.LastDeviceReadName = s.SelectedDeviceName;
    f.FileNameCodeSums.Caption =
        "Read from " + DeviceNameOf(s) + ": " +
        ImageSumsText(ComputeImageSums(s.CodeBuffer.data(), static_cast<std::size_t>(bytesRead)));
    f.VScroll1.SetMax(CodePageScrollMax(s.CodeLength));
    report.LogMessage("Data is available at above Window, use Scroll Bar");
    report.LogMessage("You can Save the file using [FILE - Save As] menu");
    view.DisplayPageMemory();
    f.ProgressBar1.Value = 0;
    f.sbStatusBar.SimpleText = "";
    f.Verify_button.Enabled = true;
    f.menuVerifyCode.Enabled = true;
    f.Program_button.Enabled = true;
    f.menuProgramCode.Enabled = true;
    f.Erase_button.Enabled = true;
    f.menuEraseCode.Enabled = true;
    f.mnuFileSaveCodeAs.Enabled = true;
    s.CodeBufferLoaded = 1;
    report.PlaySoundEvent(Sound::Ok);
}

}  // namespace voltrix
