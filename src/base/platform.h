#pragma once

#include "base/clock.h"
#include "base/dialogs.h"
#include "base/program_paths.h"
#include "base/questions.h"
#include "base/settings.h"
#include "base/sound_player.h"

namespace voltrix {

// Everything outside the program, as the composition root hands it to the
// subsystems: the union of the roles. Code that needs one role takes that
// role alone (a wait takes the Clock, the maker's addresses the Settings).
// The window and the command-line front end each implement it; tests use
// scripted fakes of each role (tests/support/fake_platform.h).
class Platform : public Dialogs,
                 public Clock,
                 public Settings,
                 public SoundPlayer,
                 public ProgramPaths,
                 public Questions {
  public:
    // The questions as the windows ask them, in a message box: "Safety
    // Question" with OK and Cancel, Cancel the default; "Unsaved Changes"
    // where Yes saves and No discards. The command line answers its own way.
    bool ConfirmSafety(const std::string& text) override;
    UnsavedEditsAnswer AskUnsavedEdits(const std::string& text) override;
};

}  // namespace voltrix
