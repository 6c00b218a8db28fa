#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class BinaryFiles;
class Reporting;

class Commands {
public:
    Commands(Context& ctx, Reporting& report, BinaryFiles& files) : ctx_(ctx), report_(report), files_(files) {}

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
    Context& ctx_;
    Reporting& report_;
    BinaryFiles& files_;
};

}  // namespace voltrix
