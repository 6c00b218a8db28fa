/*
 * Remembers the typed text at each Filter() and works out the matching model rows afresh whenever
 * they are needed, so changes to the model's list count at once.
 */
#include "win/device_search.h"

#include "app/controls.h"
#include "front/name_match.h"
#include "win/control_binder.h"

namespace voltrix::win {

DeviceSearch::DeviceSearch(HWND field, HWND list, const ComboBox& model,
                           std::function<void(int)> choose)
    : field_(field), list_(list), model_(model), choose_(std::move(choose)) {
    SendMessageW(field_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Search devices"));
}

void DeviceSearch::Filter() {
    text_ = TextOf(field_);
}

std::vector<int> DeviceSearch::Rows() const {
    return EntriesHolding(model_.List, text_);
}

int DeviceSearch::RowAt(int line) const {
    const std::vector<int> rows = Rows();
    return line >= 0 && line < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(line)]
                                                             : -1;
}

void DeviceSearch::ChooseFirst() {
    const std::vector<int> rows = Rows();
    if (!rows.empty())
        choose_(rows.front());
}

void DeviceSearch::OpenList() {
    // With no match the focus stays in the field, ready for further typing.
    if (Rows().empty())
        return;
    SetFocus(list_);
    SendMessageW(list_, CB_SHOWDROPDOWN, TRUE, 0);
}

}  // namespace voltrix::win
