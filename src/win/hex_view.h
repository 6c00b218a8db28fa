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
// text column. Ctrl+C copies the page, Ctrl+V types the clipboard's text
// in at the caret.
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
    // Puts the caret on a spot, when its line is shown.
    bool PlaceCaret(const HexSpot& spot);

    static constexpr const wchar_t* kClass = L"VoltrixHexView";

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void TakeText(const wchar_t* text);
    void Paint(HDC dc, const RECT& area);
    bool Type(wchar_t c);
    void MoveCaret(int lines, int columns);
    void ShowCaretAt();
    void Copy();
    void Paste();
    std::uint64_t MarksStamp() const;

    HWND window_ = nullptr;
    Program& program_;
    const ViewFinder& finder_;
    Forwarder forward_;
    std::function<bool()> busy_;
    std::vector<std::string> lines_;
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
