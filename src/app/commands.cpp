#include "app/commands.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void Commands::mnuFileClose_Click() {}
void Commands::mnuFileExit_Click() {}
void Commands::mnuToolsOptions_Click() {}
void Commands::tbToolBar_ButtonClick(const std::string& /*key*/) {}
void Commands::mnuHelpContents_Click() {}
void Commands::mnuHelpSearchForHelpOn_Click() {}
void Commands::mnuHelpAbout_Click() {}
void Commands::cmdOK_Click() {}
void Commands::cmdSysInfo_Click() {}

}  // namespace voltrix
