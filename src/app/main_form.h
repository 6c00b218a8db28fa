#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/controls.h"

namespace voltrix {

enum class WindowState { Normal, Minimized, Maximized };

// The separate hex window: a plain form whose controls have no actions.
struct Display1Form {
    Display1Form();
    bool Loaded = false;
    bool Visible = false;
    std::string Caption = "Form1";
    Frame Frame1{"Frame1", "Frame1"};
    ScrollBar VScroll1{"VScroll1"};
    TextBox BufferDisplay{"BufferDisplay"};
    std::vector<CommandButton> Commands;  // Command1 .. Command5
};

// The About window.
struct AboutForm {
    bool Visible = false;
    std::string Caption = "About";
    Label lblTitle{"lblTitle"};
    Label lblVersion{"lblVersion"};
    Label lblDescription{"lblDescription"};
    Label lblNotice{"lblNotice"};
    Label lblDisclaimer{"lblDisclaimer"};
    CommandButton cmdOK{"cmdOK", "OK"};
    CommandButton cmdSysInfo{"cmdSysInfo", "&System Info..."};
};

// The main window's controls as plain objects. Names, captions and initial
// states are those of the designed window; the procedures change them and
// the front ends show them.
struct MainForm {
    MainForm();

    // The window itself; geometry in twips.
    std::string Caption;
    // Set by the front end: closes the main window, whose unload then runs
    // Program::Stop as the operator's own close would.
    std::function<void()> RequestClose;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    WindowState State = WindowState::Normal;

    // Menus.
    MenuItem mnuFile{"mnuFile", "&File"};
    MenuItem mnuFileOpenCode{"mnuFileOpenCode", "&Open Code..."};
    MenuItem mnuFileSaveCode{"mnuFileSaveCode", "&Save Code"};
    MenuItem mnuFileSaveCodeAs{"mnuFileSaveCodeAs", "Save Code &As..."};
    MenuItem mnuFileOpenData{"mnuFileOpenData", "Open Data..."};
    MenuItem mnuFileSaveData{"mnuFileSaveData", "Save Data"};
    MenuItem mnuFileSaveDataAs{"mnuFileSaveDataAs", "Save Data As..."};
    MenuItem mnuFileClose{"mnuFileClose", "&Close"};
    MenuItem mnuFileExit{"mnuFileExit", "E&xit"};
    // The code buffer's editing: Edit menu, and the comparison in Tools.
    MenuItem mnuEdit{"mnuEdit", "&Edit"};
    MenuItem mnuEditUndo{"mnuEditUndo", "&Undo"};
    MenuItem mnuEditRedo{"mnuEditRedo", "&Redo"};
    MenuItem mnuEditFill{"mnuEditFill", "&Fill..."};
    MenuItem mnuEditUseAsCode{"mnuEditUseAsCode", "Use as &Code"};
    MenuItem mnuTools{"mnuTools", "&Tools"};
    MenuItem mnuToolsOptions{"mnuToolsOptions", "&Options..."};
    // The address range of the next device commands; the window's own
    // dialog asks for it.
    MenuItem mnuToolsRange{"mnuToolsRange", "&Range..."};
    MenuItem mnuToolsCompare{"mnuToolsCompare", "&Compare"};
    MenuItem mnuToolsNextDifference{"mnuToolsNextDifference", "&Next Difference"};
    MenuItem mnuToolsPreviousDifference{"mnuToolsPreviousDifference", "&Previous Difference"};
    MenuItem menuCommand{"menuCommand", "&Command"};
    MenuItem menuBlankCheck{"menuBlankCheck", "Blank Check Device for Erased"};
    MenuItem menuProgramCode{"menuProgramCode", "Program Device Code"};
    MenuItem menuReadCode{"menuReadCode", "Read Device Code"};
    MenuItem menuVerifyCode{"menuVerifyCode", "Verify Device Code"};
    // Erase (where the row has an erase), blank check, program and verify
    // in one run; enabled while Program is.
    MenuItem menuAutoProgram{"menuAutoProgram", "&Auto (Erase, Blank Check, Program, Verify)"};
    MenuItem menuProgramData{"menuProgramData", "Program Device Data"};
    MenuItem menuReadData{"menuReadData", "Read Device Data"};
    MenuItem menuVerifyData{"menuVerifyData", "Verify Device Data"};
    MenuItem menuDisplayCode{"menuDisplayCode", "Display Device CODE"};
    MenuItem menuDisplayData{"menuDisplayData", "Display Device DATA"};
    MenuItem menuEraseCode{"menuEraseCode", "Erase CODE Buffer (\"FF\") "};
    MenuItem menuEraseData{"menuEraseData", "Erase DATA Buffer (\"FF\") "};
    MenuItem menuEraseFlash{"menuEraseFlash", "Erase Device Flash Memory"};
    MenuItem menuTestHardware{"menuTestHardware", "Test LPT Ports"};
    MenuItem menuFlashShowCodeID{"menuFlashShowCodeID", "Show Flash Code ID#"};
    MenuItem Setup{"Setup", "&Setup"};
    MenuItem LoadSetup{"LoadSetup", "&Load Setup"};
    std::vector<MenuItem> LoadSetups;  // LoadSetup1 .. LoadSetup4, index 0 .. 3
    MenuItem SaveSetup{"SaveSetup", "&Save Setup"};
    std::vector<MenuItem> SaveSetups;  // SaveSetup1 .. SaveSetup4
    MenuItem ForceVoltrix4{"ForceVoltrix4", "Force Set VOLTRIX-4"};
    MenuItem ForceVoltrix5{"ForceVoltrix5", "Force Set VOLTRIX-5"};
    MenuItem ForceVoltrix6{"ForceVoltrix6", "Force Set VOLTRIX-6"};
    MenuItem mnuHelp{"mnuHelp", "&Help"};
    MenuItem mnuHelpContents{"mnuHelpContents", "&Contents"};
    MenuItem mnuHelpSearchForHelpOn{"mnuHelpSearchForHelpOn", "&Search For Help On..."};
    MenuItem mnuHelpDeviceInfo{"mnuHelpDeviceInfo", "&Device Information"};
    MenuItem mnuHelpAbout{"mnuHelpAbout", "&About "};

    // Toolbar, index 1..5 stored at 0..4.
    std::vector<ToolbarButton> tbToolBar;
    ToolbarButton& ToolbarButtonAt(int index) {
        return tbToolBar.at(static_cast<size_t>(index - 1));
    }
    StatusBar sbStatusBar{"sbStatusBar"};
    ProgressBar ProgressBar1{"ProgressBar1"};
    Slider Slider1{"Slider1"};
    Label SpeedLabel{"SpeedLabel", "Program Speed"};

    // Device list and prompt.
    ComboBox Device{"Device"};
    Label PleaseSelect{"PleaseSelect", "Please  Select Device"};
    // The range set with Tools > Range, beside the device; hidden without one.
    Label DeviceRange{"DeviceRange", ""};

    // Command buttons.
    CommandButton Read_button{"Read_button", "Read "};
    CommandButton Display_button{"Display_button", "Display"};
    CommandButton Blank_button{"Blank_button", "Blank Chk"};
    CommandButton Program_button{"Program_button", "Program"};
    CommandButton Verify_button{"Verify_button", "Verify"};
    CommandButton Erase_button{"Erase_button", "Erase Buffer"};
    CommandButton EraseFlash_button{"EraseFlash_button", "Erase Flsh"};
    CommandButton TestHardware_button{"TestHardware_button", "TestPort"};
    CommandButton Command1{"Command1", "Command1"};

    // Options.
    Frame FrameVoltageSelection{"FrameVoltageSelection", "Select Device Programming Voltage"};
    OptionGroup Voltage_button;
    Frame Frame10{"Frame10", "Hi / Low Byte Programming"};
    OptionGroup HiLow_button;
    Frame Frame5{"Frame5", "Optional Auto Operations"};
    CheckBox CheckBlankPriorProgramming{"CheckBlankPriorProgramming",
                                        "Check Blank Before Programming"};
    CheckBox VerifyAfterProgramming{"VerifyAfterProgramming", "Verify Device After Programming"};
    // Program erases the chip first; offered for the rows the board can
    // erase, off at start and not kept in the setups.
    CheckBox EraseBeforeProgramming{"EraseBeforeProgramming", "Erase before programming"};
    CheckBox FastSequences{"FastSequences", "Fast sequences"};
    CheckBox CheckCode{"CheckCode", "Code"};
    CheckBox CheckData{"CheckData", "Data"};

    // Port and hardware.
    Frame FrameLPT{"FrameLPT", "LPT Port Selection"};
    OptionGroup LPTSelection;
    TextBox PortSelected{"PortSelected"};
    Frame FrameHardware{"FrameHardware", "Voltrix Hardware Found"};
    Label VoltrixHardwareFound{"VoltrixHardwareFound", "NO HARDWARE FOUND !!!"};

    // Indicators.
    Label Error_label{"Error_label", "ERROR"};
    Label Program_label{"Program_label", "Program"};
    Label DataFlow_label{"DataFlow_label", "DataFlow"};
    Label Ready_label{"Ready_label", "HwReady"};

    // Log.
    TextBox SystemLog{"SystemLog"};

    // Buffer view.
    Frame Frame3{"Frame3", "File Hex Display"};
    TextBox BufferDisplay{"BufferDisplay"};
    ScrollBar VScroll1{"VScroll1"};
    CommandButton Show_button{"Show_button", "Show Data"};

    // File panels.
    Label FileNameCodeLabel{"FileNameCodeLabel", "File Name (Code):"};
    Label FileNameCodeText{"FileNameCodeText", "Click To Select a File"};
    Label FileNameCodeSize{"FileNameCodeSize", "(0 Bytes)"};
    // The loaded code file's byte sum and CRC-32, beside its size.
    Label FileNameCodeSums{"FileNameCodeSums", ""};
    Label FileNameDataLabel{"FileNameDataLabel", "File Name (Data):"};
    Label FileNameDataText{"FileNameDataText", "Click To Select a File"};
    Label FileNameDataSize{"FileNameDataSize", "(0 Bytes)"};

    // Secondary windows.
    Display1Form frmDisplay1;
    AboutForm frmAbout;
    bool Loaded = false;
};

}  // namespace voltrix
