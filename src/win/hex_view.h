#pragma once

#include "win/windows_api.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "buffers/hex_spot.h"

namespace voltrix {
class Program;
class ViewFinder;
}  // namespace voltrix

namespace voltrix::win {

// The hex view: a control of our own, drawn with GDI in a fixed-pitch
// font. It shows the model's page text (set as its window text), marks the
// row a go-to or find took it to, the edited bytes and the bytes that
// differ from the chip, and turns typing over the code page into edits of
// the code buffer: hex digits over the hex columns, characters over the
// text column. A drag, a shift-click or Shift with the arrows selects
// bytes; Ctrl+C and Ctrl+V (Edit > Copy and Paste, and the view's own
// context menu) copy and paste them
// as hex text and as raw bytes (the clipboard format named after
// kBytesClipboardType: their count, four bytes with the lowest first, then
// the bytes).
class HexView {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;

    HexView(HWND parent, int id, Program& program, const ViewFinder& finder, Forwarder forward,
            std::function<bool()> busy);
    ~HexView();
    HexView(const HexView&) = delete;
    HexView& operator=(const HexView&) = delete;

    HWND Window() const { return window_; }
    // Repaints when the marks changed (the text comes as the window text).
    void Refresh();
    void SetDpi(int dpi);
    // The spot under the caret, if it stands on a byte of a page line.
    std::optional<HexSpot> CaretSpot() const;
    // Puts the caret on a spot, when its line is shown; the selection
    // goes.
    bool PlaceCaret(const HexSpot& spot);
    // The bytes the selection covers (the byte under the caret when nothing
    // is selected), from first to last address, as the page shows them:
    // the code or data buffer or the chip's page.
    std::vector<std::uint8_t> SelectedBytes() const;
    // Edit > Copy: the selected bytes to the clipboard as hex text and as
    // raw bytes; false when there was nothing to copy.
    bool Copy();
    // Edit > Paste at the caret (or the selection's first byte); false when
    // nothing was pasted, the reason told.
    bool Paste();
    // How a refused paste is explained to the operator.
    void SetTell(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }

    static constexpr const wchar_t* kClass = L"VoltrixHexView";

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void TakeText(const wchar_t* text);
    void Paint(HDC dc, const RECT& area);
    bool Type(wchar_t c);
    bool AnchorForMove(bool extend);
    void CaretMoved(bool wasSelected);
    void MoveCaret(int lines, int columns, bool extend);
    // The caret to a point of the view, the selection held or grown.
    void PointCaret(LPARAM point, bool extend);
    void ShowCaretAt();
    // The line shown for an address, -1 when it is not on the page.
    int LineOf(std::int32_t address) const;
    // The first byte of the selection, or the caret's.
    std::optional<HexSpot> StartSpot() const;
    std::uint64_t MarksStamp() const;

    HWND window_ = nullptr;
    Program& program_;
    const ViewFinder& finder_;
    Forwarder forward_;
    std::function<bool()> busy_;
    std::function<void(const std::string&)> tell_;
    std::vector<std::string> lines_;
    // Where a selection started; none while only the caret stands.
    std::optional<HexSpot> anchor_;
    bool dragging_ = false;
    HFONT font_ = nullptr;
    int charWidth_ = 8;
    int lineHeight_ = 16;
    int margin_ = 4;
    int caretLine_ = 1;
    int caretColumn_ = 8;
    bool focused_ = false;
    std::uint64_t shownMarks_ = 0;
};

}  // namespace voltrix::win
