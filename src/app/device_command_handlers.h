#pragma once

#include "app/last_command.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"
#include "operations/command_choices.h"

namespace voltrix {

struct MainForm;
class BlankChecker;
class BufferEditor;
class DeviceReader;
class DeviceView;
class EraseCommand;
class FlashCommands;
class FlashId;
class FlashProgramming;
class ProgramCommand;
class Reporter;
class Verifier;

// The window's device commands: each handler reads the boxes, the lane and
// the speed from the controls, runs the operation with them and keeps its
// outcome as the last command's; what the window shows afterwards follows
// from what the operation returned.
class DeviceCommandHandlers {
  public:
    struct Operations {
        DeviceReader& reader;
        BlankChecker& blank;
        Verifier& verifier;
        ProgramCommand& program;
        DeviceView& deviceView;
        FlashProgramming& flash;
        FlashId& flashId;
        FlashCommands& flashCommands;
        EraseCommand& erase;
    };

    DeviceCommandHandlers(Context& ctx, Dialogs& dialogs, MainForm& form, Reporter& report,
                          BufferEditor& editor, LastCommand& last, const Operations& ops)
        : ctx_(ctx),
          dialogs_(dialogs),
          form_(form),
          report_(report),
          editor_(editor),
          last_(last),
          ops_(ops) {}

    // What the controls say now.
    CommandChoices Choices() const;

    // The read with what a filled code buffer allows (the commands that
    // need it, the header with the chip's sums); the outcome is kept only
    // when a stop ended the read.
    Outcome Read();

    // Asks first when the code buffer holds edits that are not saved.
    void Read_button_Click();
    void Blank_button_Click();
    void Verify_button_Click();
    void Program_button_Click();
    // Command > Auto: erase, blank check, program and verify the code area,
    // stopping at the first step that does not succeed.
    void menuAutoProgram_Click();
    void Display_button_Click();
    void EraseFlash_button_Click();
    void menuFlashShowCodeID_Click();

    // Program asks to switch to the datasheet's voltage when the one chosen
    // lies outside the part's range (the program run refuses it); off, the
    // run is refused unasked.
    bool offerVoltageSwitch = false;
    // The erase before programming covers only the sectors the file
    // holds; the window's box erases the whole chip.
    bool eraseSectorsOnly = false;

  private:
    void OfferDatasheetVoltage();
    // A stop ends a run that no command names (the view's device pages, the
    // command line's second read) as a cancelled command all the same.
    void NoteStop(Outcome outcome) {
        if (outcome == Outcome::Cancelled)
            last_.CommandOutcome = Outcome::Cancelled;
    }
    // Keeps the outcome as the command's.
    void Keep(Outcome outcome);
    // The speed slider's pause for the flash command sequences.
    void UseSpeed(const CommandChoices& choices);

    Context& ctx_;
    Dialogs& dialogs_;
    MainForm& form_;
    Reporter& report_;
    BufferEditor& editor_;
    LastCommand& last_;
    Operations ops_;
};

}  // namespace voltrix
