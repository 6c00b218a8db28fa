#pragma once

#include <string>

#include "base/context.h"
#include "base/dialogs.h"
#include "base/program_paths.h"
#include "base/settings.h"
#include "base/version.h"

namespace voltrix {

class BufferHandlers;
struct MainForm;

// The main window's title with the maker's web address; start-up sets it.
void SetMainWindowTitle(MainForm& form, Settings& settings);

// The shell's own menu entries and the toolbar: File > Close and Exit,
// Tools > Options, help, the About window and its System Info button.
class Commands {
  public:
    Commands(Context& ctx, Dialogs& dialogs, Settings& settings, ProgramPaths& paths,
             MainForm& form, BufferHandlers& files)
        : ctx_(ctx),
          dialogs_(dialogs),
          settings_(settings),
          paths_(paths),
          form_(form),
          files_(files) {}

    void mnuFileClose_Click();
    void mnuFileExit_Click();
    void mnuToolsOptions_Click();
    void tbToolBar_ButtonClick(const std::string& key);
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    // What is known of the selected device, in a box.
    void mnuHelpDeviceInfo_Click();
    void mnuHelpAbout_Click();
    void cmdOK_Click();
    void cmdSysInfo_Click();

  private:
    void ShowHelp(bool search);

    Context& ctx_;
    Dialogs& dialogs_;
    Settings& settings_;
    ProgramPaths& paths_;
    MainForm& form_;
    BufferHandlers& files_;
};

}  // namespace voltrix
