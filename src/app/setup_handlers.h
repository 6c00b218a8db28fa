#pragma once

#include <string>

#include "base/context.h"
#include "base/dialogs.h"

namespace voltrix {

struct MainForm;
class BinaryFiles;
class Reporter;
class SetupFiles;

// The Setup menu: a setup is written from the main window's controls and
// restored by setting those controls again, so a restore has the effects of
// the operator's own choices.
class SetupHandlers {
  public:
    SetupHandlers(Context& ctx, Dialogs& dialogs, MainForm& form, Reporter& report,
                  SetupFiles& files, BinaryFiles& binaryFiles)
        : ctx_(ctx),
          dialogs_(dialogs),
          form_(form),
          report_(report),
          files_(files),
          binaryFiles_(binaryFiles) {}

    // Opening the Setup menu: the Load entries show the slots' names.
    void Setup_Click();
    // Save / Load entry of slot 1 .. 4.
    void SaveSetupClick(int slot);
    void LoadSetupClick(int slot);
    void SaveSetupRot(const std::string& fileName);
    void LoadSetupRot(const std::string& fileName);

  private:
    Context& ctx_;
    Dialogs& dialogs_;
    MainForm& form_;
    Reporter& report_;
    SetupFiles& files_;
    BinaryFiles& binaryFiles_;
};

}  // namespace voltrix
