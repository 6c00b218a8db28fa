#pragma once

// The child-window and command identifiers of the Windows window, by the
// model's control names. The window and anything that drives it from the
// outside (an accessibility tool, the test driver) share this one table.
#include <cstring>

namespace voltrix::win {

struct NamedId {
    const char* name;
    int id;
};

// Controls of the main window. Option buttons are named as the model
// names them, "Voltage_button(0)" and so on.
inline constexpr NamedId kControlIds[] = {
    {"PleaseSelect", 101},
    {"Device", 102},
    {"FrameVoltageSelection", 103},
    {"Voltage_button(0)", 104},
    {"Voltage_button(1)", 105},
    {"Voltage_button(2)", 106},
    {"Voltage_button(3)", 107},
    {"Frame10", 108},
    {"HiLow_button(0)", 109},
    {"HiLow_button(1)", 110},
    {"HiLow_button(2)", 111},
    {"Frame5", 112},
    {"CheckBlankPriorProgramming", 113},
    {"VerifyAfterProgramming", 114},
    {"EraseBeforeProgramming", 170},
    {"CheckCode", 115},
    {"CheckData", 116},
    {"SpeedLabel", 117},
    {"Slider1", 118},
    {"FrameLPT", 119},
    {"LPTSelection(0)", 120},
    {"LPTSelection(1)", 121},
    {"LPTSelection(2)", 122},
    {"PortSelected", 123},
    {"TestHardware_button", 124},
    {"FrameHardware", 125},
    {"VoltrixHardwareFound", 126},
    {"Error_label", 127},
    {"Program_label", 128},
    {"DataFlow_label", 129},
    {"Ready_label", 130},
    {"Read_button", 131},
    {"Display_button", 132},
    {"Blank_button", 133},
    {"Program_button", 134},
    {"Verify_button", 135},
    {"Erase_button", 136},
    {"EraseFlash_button", 137},
    {"Command1", 138},
    {"Stop_button", 139},
    {"FileNameCodeLabel", 140},
    {"FileNameCodeText", 141},
    {"FileNameCodeSize", 142},
    {"FileNameCodeSums", 143},
    {"FileNameDataLabel", 144},
    {"FileNameDataText", 145},
    {"FileNameDataSize", 146},
    {"Frame3", 147},
    {"BufferDisplay", 148},
    {"VScroll1", 149},
    {"Show_button", 150},
    {"GotoAddress", 151},
    {"FindText", 152},
    {"FindAnswer", 153},
    {"DifferenceTitle", 154},
    {"DifferenceList", 155},
    {"SystemLog", 156},
    {"ProgressBar1", 157},
    {"sbStatusBar", 158},
    {"tbToolBar", 159},
    {"FastSequences", 160},
    // The window's own: the device search field, the difference list's
    // Close button.
    {"DeviceSearch", 180},
    {"DifferenceClose", 181},
    {"DeviceRange", 190},
};

// Menu entries (and the toolbar's buttons, which run them by key).
inline constexpr NamedId kCommandIds[] = {
    {"mnuFile", 1000},
    {"mnuFileOpenCode", 1001},
    {"mnuFileSaveCode", 1002},
    {"mnuFileSaveCodeAs", 1003},
    {"mnuFileOpenData", 1004},
    {"mnuFileSaveData", 1005},
    {"mnuFileSaveDataAs", 1006},
    {"mnuFileClose", 1007},
    {"mnuFileExit", 1008},
    {"mnuEdit", 1010},
    {"mnuEditUndo", 1011},
    {"mnuEditRedo", 1012},
    {"mnuEditFill", 1013},
    {"mnuEditUseAsCode", 1014},
    // The hex view's clipboard, the window's own entries after Redo.
    {"mnuEditCopy", 1015},
    {"mnuEditPaste", 1016},
    {"mnuTools", 1020},
    {"mnuToolsOptions", 1021},
    {"mnuToolsCompare", 1022},
    {"mnuToolsNextDifference", 1023},
    {"mnuToolsPreviousDifference", 1024},
    {"mnuToolsRange", 1029},
    {"menuCommand", 1030},
    {"menuBlankCheck", 1031},
    {"menuProgramCode", 1032},
    {"menuReadCode", 1033},
    {"menuVerifyCode", 1034},
    {"menuProgramData", 1035},
    {"menuReadData", 1036},
    {"menuVerifyData", 1037},
    {"menuDisplayCode", 1038},
    {"menuDisplayData", 1039},
    {"menuEraseCode", 1040},
    {"menuEraseData", 1041},
    {"menuEraseFlash", 1042},
    {"menuTestHardware", 1043},
    {"menuFlashShowCodeID", 1044},
    {"menuAutoProgram", 1045},
    {"Setup", 1050},
    {"LoadSetup", 1051},
    {"LoadSetup1", 1052},
    {"LoadSetup2", 1053},
    {"LoadSetup3", 1054},
    {"LoadSetup4", 1055},
    {"SaveSetup", 1056},
    {"SaveSetup1", 1057},
    {"SaveSetup2", 1058},
    {"SaveSetup3", 1059},
    {"SaveSetup4", 1060},
    {"ForceVoltrix4", 1061},
    {"ForceVoltrix5", 1062},
    {"ForceVoltrix6", 1063},
    {"mnuHelp", 1070},
    {"mnuHelpContents", 1071},
    {"mnuHelpSearchForHelpOn", 1072},
    {"mnuHelpAbout", 1073},
    {"mnuHelpDeviceInfo", 1074},
    // The toolbar, by its buttons' keys.
    {"OpenCode", 1080},
    {"SaveCode", 1081},
    {"OpenData", 1082},
    {"SaveData", 1083},
    // Keys of the window's own: the go-to and find fields, and Stop.
    {"GotoAddressAction", 1090},
    {"FindTextAction", 1091},
    {"StopAction", 1092},
    // File > Recent Files: the menu, its Clear entry; the files follow
    // the first one's identifier.
    {"mnuFileRecent", 1095},
    {"mnuFileRecentClear", 1096},
    {"mnuFileRecent1", 1101},
};

template <std::size_t N>
constexpr int IdIn(const NamedId (&table)[N], const char* name) {
    for (const NamedId& entry : table)
        if (std::strcmp(entry.name, name) == 0)
            return entry.id;
    return 0;
}

// 0 for a name the window does not have.
inline int ControlId(const char* name) {
    return IdIn(kControlIds, name);
}
inline int CommandId(const char* name) {
    return IdIn(kCommandIds, name);
}

// A property the main window has while it runs an operator's command, so
// a tool that drives it from outside knows when the command is over.
inline constexpr wchar_t kCommandRunningProperty[] = L"voltrix.CommandRunning";
// And how many commands it has run to their end.
inline constexpr wchar_t kCommandsDoneProperty[] = L"voltrix.CommandsDone";

// The window class of the main window, for FindWindow.
inline constexpr wchar_t kMainWindowClass[] = L"VoltrixMainWindow";

}  // namespace voltrix::win
