#pragma once

#include "win/windows_api.h"

#include <cstdint>
#include <functional>

namespace voltrix {
class BufferEditor;
enum class ByteLane;
}  // namespace voltrix

namespace voltrix::win {

// The list of every byte that differs after a failed verify or a compare:
// address, expected and found in a list view, with a title that counts
// them and a Close button. A click on a line takes the hex view to its
// byte; title, list and button hide while the last verify or compare found
// no difference, or once the operator has closed the list.
class DifferenceList {
  public:
    // `close` is the Close button, which the window answers.
    DifferenceList(HWND title, HWND list, HWND close, BufferEditor& editor,
                   std::function<ByteLane()> lane, std::function<void(std::int32_t)> show);

    // Fills the list anew when a verify or compare has run since.
    void Refresh();
    void SetDpi(int dpi);
    // Takes the view to the next (previous) difference after (before) the
    // buffer address, and selects its line.
    void Step(std::int32_t from, bool forward);
    // The list's notifications; true when it was the list's.
    bool OnNotify(const NMHDR* header);

  private:
    std::int32_t BufferAddressOf(std::int32_t deviceAddress) const;
    std::int32_t DeviceAddressAt(int row) const;
    void Select(std::int32_t deviceAddress);

    HWND title_;
    HWND list_;
    HWND close_;
    BufferEditor& editor_;
    std::function<ByteLane()> lane_;
    std::function<void(std::int32_t)> show_;
    HFONT font_ = nullptr;
    std::uint64_t shownStamp_ = 0;
    std::int64_t shownTotal_ = -1;
    bool filling_ = false;
};

}  // namespace voltrix::win
