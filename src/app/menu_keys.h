#pragma once

namespace voltrix {

// The keys of the main window, as every front end binds them: each on a
// menu entry (by its model name), so a key is off exactly while its entry
// is, or on one of the window's own actions ("GotoAddressAction" and
// "FindTextAction" put the caret in the view's fields, "StopAction" stops
// the running operation).
struct MenuKey {
    const char* command;
    char letter;   // 'O' for Ctrl+O; 0 for a function key or Esc
    int function;  // 1 to 12 for F1 to F12; 0 for a letter or Esc
    bool ctrl;
    bool shift;
};

inline constexpr MenuKey kMenuKeys[] = {
    {"mnuFileOpenCode", 'O', 0, true, false},
    {"mnuFileSaveCode", 'S', 0, true, false},
    {"menuReadCode", 'R', 0, true, false},
    {"menuProgramCode", 'P', 0, true, false},
    {"menuVerifyCode", 'E', 0, true, false},
    {"menuTestHardware", 0, 5, false, false},
    {"mnuHelpContents", 0, 1, false, false},
    {"mnuFileExit", 'Q', 0, true, false},
    {"mnuEditUndo", 'Z', 0, true, false},
    {"mnuEditRedo", 'Y', 0, true, false},
    // Redo also answers the other common key.
    {"mnuEditRedo", 'Z', 0, true, true},
    {"mnuToolsNextDifference", 0, 8, false, false},
    {"mnuToolsPreviousDifference", 0, 8, false, true},
    {"GotoAddressAction", 'G', 0, true, false},
    {"FindTextAction", 'F', 0, true, false},
    {"StopAction", 0, 0, false, false},  // Esc
};

}  // namespace voltrix
