#include "app/device_command_handlers.h"

#include "app/form_choices.h"
#include "app/main_form.h"
#include "base/buffer_state.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/buffer_editor.h"
#include "devices/programming_options.h"
#include "operations/blank_check.h"
#include "operations/device_reader.h"
#include "operations/device_view.h"
#include "operations/erase_command.h"
#include "operations/flash/flash_commands.h"
#include "operations/flash/flash_id.h"
#include "operations/flash/flash_programming.h"
#include "operations/program_command.h"
#include "operations/read_outcome.h"
#include "operations/verifier.h"

namespace voltrix {

CommandChoices DeviceCommandHandlers::Choices() const {
    const MainForm& f = form_;
    CommandChoices choices;
    choices.code = f.CheckCode.Value == 1;
    choices.data = f.CheckData.Value == 1;
    choices.blankCheckFirst = f.CheckBlankPriorProgramming.Value == 1;
    choices.verifyAfter = f.VerifyAfterProgramming.Value == 1;
    if (f.EraseBeforeProgramming.Value == 1)
        choices.eraseFirst = eraseSectorsOnly ? EraseFirst::Sectors : EraseFirst::Chip;
    choices.lane = LaneOfOption(f.HiLow_button.Chosen());
    choices.speedGapMs = f.Slider1.Max - f.Slider1.Value();
    choices.fast = f.FastSequences.Value == 1;
    return choices;
}

void DeviceCommandHandlers::Keep(Outcome outcome) {
    last_.CommandOutcome = outcome;
    // A failure leaves no bar standing halfway: the log and the status say
    // where it failed.
    if (outcome == Outcome::Failed)
        ctx_.progress.SetValue(0);
}

void DeviceCommandHandlers::UseSpeed(const CommandChoices& choices) {
    ops_.flashCommands.SetSpeedGap(choices.speedGapMs);
}

Outcome DeviceCommandHandlers::Read() {
    const ReadResult result = ops_.reader.RunRead(Choices());
    NoteStop(result.outcome);
    if (result.codeRead) {
        MainForm& f = form_;
        // The buffer is the chip's now, not the file's: the caption says so,
        // and Save Code asks for a name rather than writing the chip over
        // the file last loaded.
        ctx_.buffers.CodeFileName.clear();
        f.FileNameCodeText.Caption = DeviceReadFileCaption(ctx_.buffers);
        f.FileNameCodeSums.Caption = DeviceReadCaption(ctx_.buffers);
        f.Verify_button.Enabled = true;
        f.menuVerifyCode.Enabled = true;
        f.Program_button.Enabled = true;
        f.menuProgramCode.Enabled = true;
        f.Erase_button.Enabled = true;
        f.menuEraseCode.Enabled = true;
        f.mnuFileSaveCodeAs.Enabled = true;
    }
    return result.outcome;
}

void DeviceCommandHandlers::Read_button_Click() {
    if (!editor_.ConfirmDiscard("reading the chip over them")) {
        report_.LogMessage("Reading was Canceled by Operator: the edited buffer is kept");
        Keep(Outcome::Refused);
        return;
    }
    Keep(Read());
}

void DeviceCommandHandlers::Blank_button_Click() {
    Keep(ops_.blank.RunBlankCheck(Choices()));
}

void DeviceCommandHandlers::Verify_button_Click() {
    Keep(ops_.verifier.RunVerify(Choices()));
}

void DeviceCommandHandlers::OfferDatasheetVoltage() {
    const std::string wrong = DatasheetVoltageText(ctx_.selection);
    if (!offerVoltageSwitch || wrong.empty())
        return;
    const DeviceDescriptor& row = Descriptor(ctx_.selection.Device);
    const int right = SuggestedVoltageOption(row);
    if (!VppInDatasheetRange(row, VoltageOptionMv(right)) || !form_.Voltage_button[right].Enabled)
        return;
    const std::string caption(VoltageOptionCaption(right));
    if (dialogs_.MessageBox(wrong + ".\n\nSwitch to " + caption + " before programming?",
                            "Safety Question", MsgButtons::YesNo, MsgIcon::Exclamation,
                            1) == MsgAnswer::Yes)
        form_.Voltage_button.SetValue(right, true);
}

void DeviceCommandHandlers::Program_button_Click() {
    OfferDatasheetVoltage();
    const CommandChoices choices = Choices();
    UseSpeed(choices);
    Keep(ops_.program.RunProgram(choices));
}

void DeviceCommandHandlers::menuAutoProgram_Click() {
    const CommandChoices choices = Choices();
    UseSpeed(choices);
    Keep(ops_.program.RunAuto(choices));
}

// The view switches to the chip's contents, from its first page.
void DeviceCommandHandlers::Display_button_Click() {
    MainForm& f = form_;
    if (f.CheckCode.Value != 1)
        return;
    ctx_.buffers.DisplaySource = PageSource::Device;
    f.VScroll1.SetValue(0);
    report_.LogMessage("Fetching Device Binary Contents to Screen");
    f.Frame3.Caption = "Device Memory Hex/Ascii Display";
    NoteStop(ops_.deviceView.DisplayDevice());
}

void DeviceCommandHandlers::EraseFlash_button_Click() {
    const CommandChoices choices = Choices();
    UseSpeed(choices);
    Keep(ops_.erase.RunErase(choices.lane));
}

void DeviceCommandHandlers::menuFlashShowCodeID_Click() {
    UseSpeed(Choices());
    Keep(ops_.flashId.RunIdentify());
}

}  // namespace voltrix
