#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QTreeWidget;

namespace voltrix {
class BufferEditor;
enum class ByteLane;
}  // namespace voltrix

namespace voltrix::gui {

// The list of every byte that differs after a failed verify or a compare:
// address, expected and found, with the count of all of them. A click on a
// line takes the hex view to its byte; the panel hides while the last
// verify or compare found no difference.
class DifferencePanel : public QWidget {
  public:
    // `lane` gives the byte lane the chip sits on when a line is shown.
    // `close` runs the list's Close button through the window.
    DifferencePanel(BufferEditor& editor, std::function<ByteLane()> lane,
                    std::function<void(std::int32_t)> show, std::function<void()> close);

    // Fills the list anew when a verify or compare has run since.
    void RefreshFromModel();
    // Takes the view to the next (previous) difference after (before) the
    // given buffer address, and selects its line.
    void Step(std::int32_t from, bool forward);
    QTreeWidget* List() const { return list_; }
    // As tall as its smallest: the page above keeps its rows, and the list
    // grows with the window beside the page.
    QSize sizeHint() const override;
    // The wrapped title would otherwise make the window's column lay out by
    // height-for-width, which gives the list its full height before the
    // page its rows.
    bool hasHeightForWidth() const override { return false; }

  private:
    void Select(std::int32_t deviceAddress);
    std::int32_t BufferAddressOf(std::int32_t deviceAddress) const;

    BufferEditor& editor_;
    std::function<ByteLane()> lane_;
    std::function<void(std::int32_t)> show_;
    std::function<void()> close_;
    QLabel* title_ = nullptr;
    QTreeWidget* list_ = nullptr;
    std::uint64_t shownStamp_ = 0;
    std::int64_t shownTotal_ = 0;
    bool filling_ = false;
};

}  // namespace voltrix::gui
