#include "app/commands.h"

#include <filesystem>
#include <system_error>

#include "app/buffer_handlers.h"
#include "app/device_facts.h"
#include "app/main_form.h"
#include "base/maker_info.h"
#include "base/os/os_paths.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/version.h"

namespace voltrix {

namespace {

// The help is HTML written for this program, installed next to the
// executable.
constexpr const char* kHelpFileName = "voltrix5.html";
constexpr const char* kDeviceInformationTitle = "Device Information";

}  // namespace

void SetMainWindowTitle(MainForm& form, Settings& settings) {
    form.Caption =
        "VOLTRIX-6 Eprom Programmer - KELVANE Research Inc. - " + MakerWebAddress(settings);
}

void Commands::mnuFileClose_Click() {
    dialogs_.MessageBox("Add 'mnuFileClose_Click' code.", kApplicationTitle, MsgButtons::Ok,
                        MsgIcon::None, 1);
}

void Commands::mnuFileExit_Click() {
    // Closing goes through the front end so that the window's unload, and
    // with it the shutdown, runs exactly once whichever way the window is
    // closed. Without a front end there is no window to close.
    if (form_.RequestClose)
        form_.RequestClose();
}

void Commands::mnuToolsOptions_Click() {
    dialogs_.MessageBox("This menu option is not available.", kApplicationTitle, MsgButtons::Ok,
                        MsgIcon::None, 1);
}

void Commands::tbToolBar_ButtonClick(const std::string& key) {
    // A failure inside the handler ends the clicked work where it happened,
    // without a message: the toolbar is only a shortcut to the menu.
    try {
        if (key == "OpenCode")
            files_.mnuFileOpenCode_Click();
        else if (key == "OpenData")
            files_.mnuFileOpenData_Click();
        else if (key == "SaveCode")
            files_.mnuFileSaveCode_Click();
        else if (key == "SaveData")
            files_.mnuFileSaveData_Click();
    } catch (...) {
    }
}

void Commands::ShowHelp(bool search) {
    const std::filesystem::path helpFile =
        os::PathFromUtf8(paths_.ProgramDirectory()) / kHelpFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(helpFile, ec)) {
        dialogs_.MessageBox(
            "Unable to display Help Contents. There is no Help associated with this project.",
            form_.Caption, MsgButtons::Ok, MsgIcon::Information, 1);
        return;
    }
    std::string error;
    if (!dialogs_.ShowHelp(os::PathToUtf8(helpFile), search, error)) {
        if (error.empty())
            error = "The help viewer could not be started.";
        dialogs_.MessageBox(error, kApplicationTitle, MsgButtons::Ok, MsgIcon::None, 1);
    }
}

void Commands::mnuHelpContents_Click() {
    ShowHelp(false);
}

void Commands::mnuHelpSearchForHelpOn_Click() {
    ShowHelp(true);
}

void Commands::mnuHelpDeviceInfo_Click() {
    const DeviceFacts facts = GatherDeviceFacts(ctx_.selection.Device);
    if (facts.row < 0) {
        dialogs_.MessageBox("Select a device first: its information is shown here.",
                            kDeviceInformationTitle, MsgButtons::Ok, MsgIcon::Information, 1);
        return;
    }
    dialogs_.MessageBox(DeviceFactsText(facts), kDeviceInformationTitle, MsgButtons::Ok,
                        MsgIcon::Information, 1);
}

void Commands::mnuHelpAbout_Click() {
    AboutForm& about = form_.frmAbout;
    about.lblVersion.Caption = std::string("Version ") + kProgramVersion;
    about.lblTitle.Caption = kApplicationTitle;
    about.lblDescription.Caption =
        "Eprom, Flash and Eeprom memory programming software to be used with VOLTRIX-5 "
        "Hardware board, available at " +
        MakerWebAddress(settings_);
    about.lblNotice.Caption =
        "WINDOWS BETA VERSION.   Please report any bugs or suggestions via email to " +
        MakerEmailAddress(settings_);
    about.lblDisclaimer.Caption =
        "Warning: This software should run perfectly under "
        "Win98/Win98SE/WinME/Win2000/WinXP/WinNT, but in case of problems under Win2000/XP it "
        "may require USERPORT utility.  ";
    // The front end shows the window modal while Visible is set and closes
    // it when cmdOK clears it.
    about.Visible = true;
}

void Commands::cmdOK_Click() {
    form_.frmAbout.Visible = false;
}

void Commands::cmdSysInfo_Click() {
    if (!dialogs_.LaunchSystemInfo())
        dialogs_.MessageBox("System Information Is Unavailable At This Time", kApplicationTitle,
                            MsgButtons::Ok, MsgIcon::None, 1);
}

}  // namespace voltrix
