#include "app/setup_handlers.h"

#include <cassert>
#include <optional>
#include <vector>

#include "app/main_form.h"
#include "base/buffer_state.h"
#include "base/reporter.h"
#include "base/state.h"
#include "buffers/binary_files.h"
#include "setups/setup_files.h"

namespace voltrix {

namespace {

constexpr int kSlotCount = 4;
constexpr const char* kRestoreMarker = ">>>>>>>>>>>>";

SetupValues ValuesOf(const MainForm& f, const BufferState& s) {
    SetupValues v;
    v.codeFile = s.CodeFileName;
    v.deviceIndex = f.Device.ListIndex();
    for (int i = 0; i < 4; ++i)
        v.voltage[static_cast<std::size_t>(i)] = f.Voltage_button[i].Value;
    v.blankCheck = f.CheckBlankPriorProgramming.Value;
    v.verify = f.VerifyAfterProgramming.Value;
    for (int i = 0; i < 3; ++i)
        v.port[static_cast<std::size_t>(i)] = f.LPTSelection[i].Value;
    v.portText = f.PortSelected.Text();
    for (int i = 0; i < 3; ++i)
        v.lane[static_cast<std::size_t>(i)] = f.HiLow_button[i].Value;
    v.speed = f.Slider1.Value();
    v.checkCode = f.CheckCode.Value;
    v.checkData = f.CheckData.Value;
    v.fastSequences = f.FastSequences.Value;
    return v;
}

// Sets the control the line names, raising its events as the operator's
// choice would.
void Apply(MainForm& f, BufferState& s, const SetupLine& line) {
    switch (line.field) {
        case SetupField::CodeFile:
            s.CodeFileName = line.text;
            return;
        case SetupField::Device:
            f.Device.SetListIndex(line.number);
            return;
        case SetupField::Voltage:
            f.Voltage_button.SetValue(line.index, line.on);
            return;
        case SetupField::Port:
            f.LPTSelection.SetValue(line.index, line.on);
            return;
        case SetupField::PortText:
            f.PortSelected.SetText(line.text);
            return;
        case SetupField::Lane:
            f.HiLow_button.SetValue(line.index, line.on);
            return;
        case SetupField::Speed:
            f.Slider1.SetValue(line.number);
            return;
        case SetupField::BlankCheck:
            f.CheckBlankPriorProgramming.Value = static_cast<std::int16_t>(line.number);
            return;
        case SetupField::Verify:
            f.VerifyAfterProgramming.Value = static_cast<std::int16_t>(line.number);
            return;
        case SetupField::CheckCode:
            f.CheckCode.Value = static_cast<std::int16_t>(line.number);
            return;
        case SetupField::CheckData:
            f.CheckData.Value = static_cast<std::int16_t>(line.number);
            return;
        case SetupField::FastSequences:
            f.FastSequences.Value = static_cast<std::int16_t>(line.number);
            return;
    }
}

}  // namespace

void SetupHandlers::Setup_Click() {
    MainForm& f = form_;
    for (MenuItem& item : f.LoadSetups)
        item.Enabled = false;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::optional<std::string> caption = files_.SlotCaption(slot);
        if (!caption)
            continue;
        MenuItem& item = f.LoadSetups[static_cast<std::size_t>(slot - 1)];
        item.Enabled = true;
        item.Caption = *caption;
        dialogs_.Refresh();
    }
}

void SetupHandlers::SaveSetupClick(int slot) {
    assert(slot >= 1 && slot <= kSlotCount);
    SaveSetupRot(SetupFiles::SlotFileName(slot));
}

void SetupHandlers::LoadSetupClick(int slot) {
    assert(slot >= 1 && slot <= kSlotCount);
    LoadSetupRot(SetupFiles::SlotFileName(slot));
}

void SetupHandlers::SaveSetupRot(const std::string& fileName) {
    files_.SaveSetupRot(fileName, ValuesOf(form_, ctx_.buffers));
}

void SetupHandlers::LoadSetupRot(const std::string& fileName) {
    MainForm& f = form_;

    const SetupLimits limits{f.Device.ListCount(), f.Slider1.Min, f.Slider1.Max};
    const std::optional<std::vector<SetupLine>> lines = files_.ReadSetup(fileName, limits);
    if (!lines)
        return;

    report_.LogMessage(kRestoreMarker);
    report_.LogMessage("RESTORING SETUP FROM " + fileName);
    // A code file the restore cannot load must not become the name that
    // Save Code overwrites: it is put back as File > Open does.
    const std::string previousFile = ctx_.buffers.CodeFileName;
    const std::string previousCaption = f.FileNameCodeText.Caption;
    // A file without the fast-sequences line was saved with the exact ones.
    f.FastSequences.Value = 0;
    for (const SetupLine& line : *lines) {
        if (!line.skipped.empty())
            report_.LogMessage(line.skipped);
        else
            Apply(f, ctx_.buffers, line);
    }

    // The device selection may have hidden these; a setup always shows them.
    f.FrameVoltageSelection.Visible = true;
    f.Frame5.Visible = true;
    f.FileNameCodeText.Caption = ctx_.buffers.CodeFileName;
    if (!ctx_.buffers.CodeFileName.empty() && !binaryFiles_.ReadBinaryFile()) {
        ctx_.buffers.CodeFileName = previousFile;
        f.FileNameCodeText.Caption = previousCaption;
    }
    report_.LogMessage("SETUP RESTORED FROM " + fileName);
    report_.LogMessage(kRestoreMarker);
}

}  // namespace voltrix
