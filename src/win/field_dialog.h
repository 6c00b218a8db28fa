#pragma once

#include "win/windows_api.h"

#include <string>
#include <vector>

namespace voltrix::win {

// A small modal question of one or more text fields, each with its prompt,
// and OK and Cancel: the input box and the Fill dialog.
class FieldDialog {
  public:
    struct Field {
        std::string prompt;
        std::string text;  // shown at first; the answer once OK is pressed
    };
    // True when answered with OK; the fields then hold what was typed.
    static bool Run(HWND owner, const std::string& title, std::vector<Field>& fields);

    // Window class name, for FindWindow.
    static constexpr const wchar_t* kClass = L"VoltrixFieldDialog";
    // The first field's identifier; the others follow.
    static constexpr int kFirstFieldId = 300;
};

}  // namespace voltrix::win
