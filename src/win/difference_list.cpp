/*
 * Shows the editor's byte differences as table rows and moves the view to the one chosen. Refresh
 * fills the rows, each carrying its device address as item data, which selection and stepping read
 * back. Addresses pass through BufferAddressOf before they reach show_. A row the operator selects
 * arrives through OnNotify, while Step selects one itself and calls show_ directly; filling_ keeps
 * the two from overlapping.
 */
#include "win/difference_list.h"

#include <cstdio>
#include <string>

#include "base/os/os_wide_windows.h"
#include "buffers/buffer_editor.h"
#include "win/dpi.h"

namespace voltrix::win {

namespace {

// Pads with zeros to at least the given digits: 0x1A2B with 6 gives "001A2Bh".
std::wstring HexText(unsigned value, int digits) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%0*Xh", digits, value);
    return text;
}

}  // namespace

DifferenceList::DifferenceList(HWND title, HWND list, HWND close, BufferEditor& editor,
                               std::function<ByteLane()> lane,
                               std::function<void(std::int32_t)> show)
    : title_(title),
      list_(list),
      close_(close),
      editor_(editor),
      lane_(std::move(lane)),
      show_(std::move(show)) {
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    const wchar_t* headers[] = {L"Address", L"Expected", L"Found"};
    const int widths[] = {84, 64, 64};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(headers[i]);
        column.cx = widths[i];
        column.iSubItem = i;
        SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    // Hidden until a Refresh finds differences.
    for (HWND w : {title_, list_, close_})
        ShowWindow(w, SW_HIDE);
}

void DifferenceList::SetDpi(int dpi) {
    if (font_)
        DeleteObject(font_);
    font_ = MakeFixedFont(dpi);
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    // Scaled from the base widths each time, so repeated DPI changes do not add up rounding
    // errors.
    const int widths[] = {84, 64, 64};
    for (int i = 0; i < 3; ++i)
        ListView_SetColumnWidth(list_, i, Scale(widths[i], dpi));
}

void DifferenceList::Refresh() {
    // Qualified because the plain name here means this window class, not the model's list.
    const voltrix::DifferenceList& differences = editor_.ShownDifferences();
    // A list still filling (a repaint in the middle of a verify) is shown
    // again once it holds more.
    if (differences.Stamp() == shownStamp_ && differences.Total() == shownTotal_)
        return;
    shownStamp_ = differences.Stamp();
    shownTotal_ = differences.Total();
    // Clearing and filling can raise item changes; OnNotify ignores them while this is set, so the
    // view does not jump.
    filling_ = true;
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list_);
    int row = 0;
    for (const ByteDifference& d : differences.Listed()) {
        std::wstring address = HexText(static_cast<unsigned>(d.address), 6);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        item.pszText = address.data();
        // The device address, not the buffer address, so rows stay valid when the lane changes.
        item.lParam = d.address;
        SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        std::wstring expected = HexText(d.expected, 2);
        std::wstring found = HexText(d.found, 2);
        ListView_SetItemText(list_, row, 1, expected.data());
        ListView_SetItemText(list_, row, 2, found.data());
        ++row;
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    filling_ = false;
    const auto listed = static_cast<std::int64_t>(differences.Listed().size());
    std::string title =
        editor_.DifferencesTitle() + ": " +
        (differences.Total() == 1 ? std::string("1 byte differs")
                                  : std::to_string(differences.Total()) + " bytes differ");
    // The total can exceed the rows kept: 5000 differences with 1000 listed adds "(the first 1000
    // listed)".
    if (listed < differences.Total())
        title += " (the first " + std::to_string(listed) + " listed)";
    SetWindowTextW(title_, os::Widen(title).c_str());
    const int shown = differences.Empty() ? SW_HIDE : SW_SHOWNA;
    for (HWND w : {title_, list_, close_})
        ShowWindow(w, shown);
}

// The lane is asked for on each call, so the result follows the current setting.
std::int32_t DifferenceList::BufferAddressOf(std::int32_t deviceAddress) const {
    return editor_.BufferAddressOf(deviceAddress, lane_());
}

std::int32_t DifferenceList::DeviceAddressAt(int row) const {
    // Starts zeroed, so a row that cannot be read gives address 0.
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<std::int32_t>(item.lParam);
}

// Searches row by row; an address without a row leaves the selection alone. The flag silences the
// notification, leaving the caller to move the view.
void DifferenceList::Select(std::int32_t deviceAddress) {
    const int rows = ListView_GetItemCount(list_);
    for (int row = 0; row < rows; ++row) {
        if (DeviceAddressAt(row) != deviceAddress)
            continue;
        filling_ = true;
        ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, row, FALSE);
        filling_ = false;
        return;
    }
}

void DifferenceList::Step(std::int32_t from, bool forward) {
    const voltrix::DifferenceList& differences = editor_.ShownDifferences();
    // The list holds device addresses; with one byte lane a buffer address
    // stands for half of it.
    std::int32_t device = from;
    // Address 1 mapping elsewhere reveals a single-lane view; buffer address 11 then becomes
    // device address 5.
    if (BufferAddressOf(1) != 1)
        device = from / 2;
    const int current = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    // If the selected row already stands for the starting address, its exact device address is
    // used instead of the computed one.
    if (current >= 0 && BufferAddressOf(DeviceAddressAt(current)) == from)
        device = DeviceAddressAt(current);
    const std::optional<std::int32_t> next =
        forward ? differences.Next(device) : differences.Previous(device);
    // Past the last or first difference, both selection and view stay put.
    if (!next)
        return;
    Select(*next);
    show_(BufferAddressOf(*next));
}

// Returns true for every notification from this list, including those it ignores.
bool DifferenceList::OnNotify(const NMHDR* header) {
    if (header->hwndFrom != list_)
        return false;
    if (header->code == LVN_ITEMCHANGED && !filling_) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        // Acts only when a row becomes selected; losing the selection or gaining focus alone does
        // nothing.
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
            show_(BufferAddressOf(static_cast<std::int32_t>(change->lParam)));
    }
    return true;
}

}  // namespace voltrix::win
