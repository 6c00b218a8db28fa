#pragma once

#include "win/windows_api.h"

#include <functional>
#include <string>
#include <vector>

namespace voltrix {
struct ComboBox;
}

namespace voltrix::win {

// The search field over the device list: as the operator types, the list
// keeps only the devices whose names hold the text, blanks and case not
// counting. Enter selects the first one kept, Down opens the list on them.
class DeviceSearch {
  public:
    DeviceSearch(HWND field, HWND list, const ComboBox& model, std::function<void(int)> choose);

    HWND Field() const { return field_; }
    // Takes the field's text anew (on its change notification).
    void Filter();
    // The rows of the model's list that the typed text keeps, in order.
    std::vector<int> Rows() const;
    // The model's row a line of the shown list stands for; -1 for none.
    int RowAt(int line) const;
    // Enter in the field: the first row kept is chosen.
    void ChooseFirst();
    // Down in the field: the list opens on the rows kept.
    void OpenList();

  private:
    HWND field_;
    HWND list_;
    const ComboBox& model_;
    std::function<void(int)> choose_;
    std::string text_;
};

}  // namespace voltrix::win
