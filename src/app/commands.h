#pragma once

#include <string>

#include "base/context.h"
#include "base/version.h"

namespace voltrix {

class BufferHandlers;
class Platform;
struct MainForm;

// The main window's title with the maker's web address; start-up sets it.
void SetMainWindowTitle(MainForm& form, Platform& platform);

// The shell's own menu entries and the toolbar: File > Close and Exit,
// Tools > Options, help, the About window and its System Info button.
class Commands {
  public:
    Commands(Context& ctx, MainForm& form, BufferHandlers& files)
        : ctx_(ctx), form_(form), files_(files) {}

    void mnuFileClose_Click();
    void mnuFileExit_Click();
    void mnuToolsOptions_Click();
    void tbToolBar_ButtonClick(const std::string& key);
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();
    void cmdOK_Click();
    void cmdSysInfo_Click();

  private:
    void ShowHelp(bool search);

    Context& ctx_;
    MainForm& form_;
    BufferHandlers& files_;
};

}  // namespace voltrix
