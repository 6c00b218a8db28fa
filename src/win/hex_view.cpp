/*
 * Shows a page of text as lines of hex bytes, with a caret, a selection and coloured marks, and
 * lets the operator type, copy and paste there. The page arrives as window text: WM_SETTEXT leads
 * to TakeText, which splits it into the lines that painting, caret and selection work from. Typing
 * and pasting do not alter those lines; they go to the editor through the forwarder, and the caret
 * is then placed on the page as it stands. Caret and selection are kept apart, as a line and
 * column and as an anchor spot. Refresh repaints only when the marks have changed.
 */
#include "win/hex_view.h"

#include <algorithm>

#include "app/hex_clipboard.h"
#include "app/hex_typing.h"
#include "app/program.h"
#include "app/view_finder.h"
#include "base/os/os_wide_windows.h"
#include "win/dpi.h"
#include "win/modal_loop.h"

namespace voltrix::win {

namespace {

constexpr COLORREF kEditedBack = RGB(0xFF, 0xD8, 0x80);
constexpr COLORREF kDiffersBack = RGB(0xC0, 0x10, 0x10);
constexpr int kLineBytes = 16;
// The entries of the view's own context menu.
constexpr UINT kCopyEntry = 1;
constexpr UINT kPasteEntry = 2;

// The clipboard format of raw bytes, registered once for the session.
UINT BytesFormat() {
    // Registering the same name gives the same number, so Copy and Paste agree on the format, in
    // another instance of the program too.
    static const UINT format = RegisterClipboardFormatW(os::Widen(kBytesClipboardType).c_str());
    return format;
}

// Puts one block of memory on the open clipboard in a format.
void PutOnClipboard(UINT format, const void* data, std::size_t size) {
    // The clipboard wants movable memory, and a movable block of zero bytes could not be locked,
    // hence at least one.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size > 0 ? size : 1);
    if (!memory)
        return;
    if (void* target = GlobalLock(memory)) {
        std::copy_n(static_cast<const std::uint8_t*>(data), size,
                    static_cast<std::uint8_t*>(target));
        GlobalUnlock(memory);
        // Once this succeeds the system owns the block and it must not be freed here. Only a
        // failed lock or a failed hand-over reaches the GlobalFree below.
        if (SetClipboardData(format, memory))
            return;
    }
    GlobalFree(memory);
}

}  // namespace

HexView::HexView(HWND parent, int id, Program& program, const ViewFinder& finder, Forwarder forward,
                 std::function<bool()> busy)
    : program_(program), finder_(finder), forward_(std::move(forward)), busy_(std::move(busy)) {
    // The class starts with the default procedure, and Proc is put in only after the object's
    // pointer is stored. Without CS_DBLCLKS the window would get no double-click messages.
    RegisterWindowClass(kClass, DefWindowProcW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_IBEAM,
                        false);
    window_ = CreateWindowExW(WS_EX_CLIENTEDGE, kClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                              0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
    // Comes last because it invalidates window_, which has to exist by then.
    SetDpi(DpiOf(parent));
}

HexView::~HexView() {
    if (font_)
        DeleteObject(font_);
}

void HexView::SetDpi(int dpi) {
    if (font_)
        DeleteObject(font_);
    font_ = MakeFixedFont(dpi);
    const TEXTMETRICW metrics = MetricsOf(font_);
    // At least one pixel, here and for the line height, because PointCaret divides by both.
    charWidth_ = std::max(1, static_cast<int>(metrics.tmAveCharWidth));
    lineHeight_ = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    margin_ = Scale(4, dpi);
    InvalidateRect(window_, nullptr, TRUE);
}

// Folds what the marks depend on into one number: match, match length, count of edited bytes, and
// the stamp and total of the differences. Multiplying before each addition makes the order count,
// so two values that swap places give another stamp. Overflow simply wraps, as the type is
// unsigned.
std::uint64_t HexView::MarksStamp() const {
    BufferEditor& editor = program_.editor;
    const ViewFinder::ViewKind kind = finder_.Kind();
    // Lines above the first row are not rows: 17 lines with firstRowLine 1 leave 16.
    const int rows = static_cast<int>(lines_.size()) - kind.firstRowLine;
    const std::optional<std::size_t> match = finder_.MatchOnScreen(rows);
    // One is added so that a match at position 0 gives 1 and differs from no match, which gives 0.
    std::uint64_t stamp = match ? *match + 1 : 0;
    stamp = stamp * 1000003u + finder_.MatchLength();
    stamp = stamp * 1000003u + static_cast<std::uint64_t>(editor.Edits().ChangedBytes());
    stamp = stamp * 1000003u + editor.ShownDifferences().Stamp();
    stamp = stamp * 1000003u + static_cast<std::uint64_t>(editor.ShownDifferences().Total());
    return stamp;
}

void HexView::Refresh() {
    const std::uint64_t marks = MarksStamp();
    if (marks == shownMarks_)
        return;
    shownMarks_ = marks;
    InvalidateRect(window_, nullptr, FALSE);
}

// Splits at line feeds and drops a carriage return before them, so "A\r\nB" becomes "A" and "B".
// Empty or null text still gives one empty line.
void HexView::TakeText(const wchar_t* text) {
    const std::string all = os::Narrow(text ? text : L"");
    // The old lines are kept for the comparison below: setting the same text again does not end
    // the selection.
    const std::vector<std::string> before = std::move(lines_);
    lines_.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines_.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // A selection goes with the page it was made on.
    if (lines_ != before)
        anchor_.reset();
    // The caret stays on its line while that is a page line, else it goes
    // to the first byte of the first one.
    caretLine_ = std::clamp(caretLine_, 0, std::max(0, static_cast<int>(lines_.size()) - 1));
    if (!CaretSpot()) {
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (PageLineAddress(lines_[i].data(), lines_[i].size())) {
                caretLine_ = static_cast<int>(i);
                // Address 0 stands for the first byte of a line here, as only the column is taken
                // from it.
                caretColumn_ = ColumnOfSpot({0, HexSpot::High});
                break;
            }
    }
    // The whole view is repainted now, so the stamp is brought up to date and the next Refresh
    // need not do it again.
    shownMarks_ = MarksStamp();
    InvalidateRect(window_, nullptr, FALSE);
    if (focused_)
        ShowCaretAt();
}

// Turns the caret's line and column into a byte's address and place. There is none on a line
// without an address, or at a column that SpotOfColumn takes for no spot; callers have to expect
// that, since a click may put the caret on a blank.
std::optional<HexSpot> HexView::CaretSpot() const {
    if (caretLine_ < 0 || caretLine_ >= static_cast<int>(lines_.size()))
        return std::nullopt;
    const std::string& line = lines_[static_cast<std::size_t>(caretLine_)];
    const std::optional<std::int32_t> address = PageLineAddress(line.data(), line.size());
    if (!address)
        return std::nullopt;
    return SpotOfColumn(*address, caretColumn_);
}

int HexView::LineOf(std::int32_t address) const {
    // Rounds down to the start of the line: 0x123 is looked for on the line of 0x120. Lines
    // without an address compare unequal and are passed over.
    const std::int32_t lineAddress = address - address % kLineBytes;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (PageLineAddress(lines_[i].data(), lines_[i].size()) == lineAddress)
            return static_cast<int>(i);
    return -1;
}

// Moves the caret to a byte and ends the selection. When the byte is not on the page it returns
// false and changes nothing, so Type and Paste can fall back to the earlier spot.
bool HexView::PlaceCaret(const HexSpot& spot) {
    const int line = LineOf(spot.address);
    if (line < 0)
        return false;
    if (anchor_) {
        anchor_.reset();
        InvalidateRect(window_, nullptr, FALSE);
    }
    caretLine_ = line;
    caretColumn_ = ColumnOfSpot(spot);
    if (focused_)
        ShowCaretAt();
    return true;
}

// The lower end of the selection, whichever way it was drawn, or the caret without one. Paste
// starts here.
std::optional<HexSpot> HexView::StartSpot() const {
    const std::optional<HexSpot> caret = CaretSpot();
    if (!anchor_ || !caret)
        return caret;
    return anchor_->address < caret->address ? anchor_ : caret;
}

// Reads the bytes back from the page's text, so a copy holds what is shown. Both ends count:
// anchor 0x12 and caret 0x10 give three bytes. Without an anchor it is the single byte at the
// caret, and the run stops early at the first byte the page does not show.
std::vector<std::uint8_t> HexView::SelectedBytes() const {
    std::vector<std::uint8_t> bytes;
    const std::optional<HexSpot> caret = CaretSpot();
    if (!caret)
        return bytes;
    const std::int32_t other = anchor_ ? anchor_->address : caret->address;
    const std::int32_t from = std::min(other, caret->address);
    const std::int32_t to = std::max(other, caret->address);
    for (std::int32_t address = from; address <= to; ++address) {
        const int line = LineOf(address);
        if (line < 0)
            break;
        const std::string& text = lines_[static_cast<std::size_t>(line)];
        const std::optional<std::uint8_t> byte = ByteOnPageLine(text.data(), text.size(), address);
        if (!byte)
            break;
        bytes.push_back(*byte);
    }
    return bytes;
}

void HexView::ShowCaretAt() {
    // The same margin and cell size as in Paint, so the caret meets its character: margin 4, width
    // 8 and column 10 give x = 84.
    SetCaretPos(margin_ + caretColumn_ * charWidth_, margin_ + caretLine_ * lineHeight_);
}

// A move that extends the selection keeps its anchor, or drops one at the
// caret; any other move ends the selection. Says whether one was shown.
bool HexView::AnchorForMove(bool extend) {
    // Noted before the anchor changes, so that CaretMoved still knows to erase the marks of a
    // selection this move ends.
    const bool selected = anchor_.has_value();
    if (!extend)
        anchor_.reset();
    else if (!anchor_)
        anchor_ = CaretSpot();
    return selected;
}

// The caret at its new place, and the selection's marks redrawn where one
// was or is shown.
void HexView::CaretMoved(bool wasSelected) {
    ShowCaretAt();
    if (wasSelected || anchor_)
        InvalidateRect(window_, nullptr, FALSE);
}

// Moves by lines or along a line and stays on the page: up from the first line remains there, and
// left or right does not pass to a neighbouring line.
void HexView::MoveCaret(int lines, int columns, bool extend) {
    const int count = static_cast<int>(lines_.size());
    if (count == 0)
        return;
    const bool selected = AnchorForMove(extend);
    caretLine_ = std::clamp(caretLine_ + lines, 0, count - 1);
    // Across the bars and blanks to the next spot on the line.
    int column = caretColumn_;
    const std::string& line = lines_[static_cast<std::size_t>(caretLine_)];
    const std::optional<std::int32_t> address = PageLineAddress(line.data(), line.size());
    if (columns != 0 && address) {
        // `columns` is both direction and step, so the test for zero above also keeps this loop
        // from running forever. If no spot lies that way, the caret keeps its column.
        for (int next = column + columns; next >= 0 && next < static_cast<int>(line.size());
             next += columns)
            if (SpotOfColumn(*address, next)) {
                column = next;
                break;
            }
    }
    caretColumn_ = column;
    CaretMoved(selected);
}

void HexView::PointCaret(LPARAM point, bool extend) {
    // While the mouse is captured the point may lie left of or above the view. The cast to short
    // reads 0xFFFF as -1 and not as 65535.
    const int x = static_cast<short>(LOWORD(point));
    const int y = static_cast<short>(HIWORD(point));
    const int line = (y - margin_) / lineHeight_;
    if (y < margin_ || line >= static_cast<int>(lines_.size()))
        return;
    const bool selected = AnchorForMove(extend);
    caretLine_ = line;
    caretColumn_ = std::max(0, (x - margin_) / charWidth_);
    CaretMoved(selected);
}

// False when nothing was typed: no spot under the caret, the program busy, no code page shown, or
// the character refused by TypeAtSpot. WM_CHAR answers that with a beep.
bool HexView::Type(wchar_t c) {
    const std::optional<HexSpot> spot = CaretSpot();
    if (!spot || busy_() || !program_.editor.CodePageShown())
        return false;
    const std::optional<HexSpot> next = TypeAtSpot(program_.editor, *spot, c, forward_);
    if (!next)
        return false;
    // The page was drawn anew; the caret goes on to the next place, or
    // stays where it was at the end of what is shown.
    if (!PlaceCaret(*next))
        PlaceCaret(*spot);
    return true;
}

bool HexView::Copy() {
    const std::vector<std::uint8_t> bytes = SelectedBytes();
    // Tested before the clipboard is emptied, so a copy of nothing leaves its content alone.
    if (bytes.empty() || !OpenClipboard(window_))
        return false;
    EmptyClipboard();
    const std::wstring text = os::Widen(HexClipboardText(bytes));
    // The size includes the closing null, which the text format requires.
    PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    // The raw bytes go with their count in front: the system may hand back
    // a block larger than the one put there.
    std::vector<std::uint8_t> raw(4);
    const auto count = static_cast<std::uint32_t>(bytes.size());
    // Lowest byte first: 300 bytes, 0x12C, are written as 2C 01 00 00. Paste reads them back in
    // this order.
    for (int i = 0; i < 4; ++i)
        raw[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    raw.insert(raw.end(), bytes.begin(), bytes.end());
    PutOnClipboard(BytesFormat(), raw.data(), raw.size());
    CloseClipboard();
    return true;
}

bool HexView::Paste() {
    if (busy_())
        return false;
    ClipboardContent clipboard;
    if (OpenClipboard(window_)) {
        // Raw bytes come before text. The text is asked for only when there is no handle to raw
        // data.
        if (HANDLE raw = IsClipboardFormatAvailable(BytesFormat()) ? GetClipboardData(BytesFormat())
                                                                   : nullptr) {
            if (const auto* locked = static_cast<const std::uint8_t*>(GlobalLock(raw))) {
                const SIZE_T size = GlobalSize(raw);
                std::uint32_t count = 0;
                // From the highest byte down, undoing the order Copy wrote. A block under four
                // bytes has no count and is not read.
                for (int i = 3; size >= 4 && i >= 0; --i)
                    count = count << 8 | locked[i];
                // The size is tested first, so the subtraction cannot wrap. A block of 20 bytes
                // may claim up to 16; with a greater count no raw bytes are taken.
                if (size >= 4 && count <= size - 4)
                    clipboard.raw.emplace(locked + 4, locked + 4 + count);
                GlobalUnlock(raw);
            }
        } else if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(text))) {
                clipboard.text = os::Narrow(locked);
                GlobalUnlock(text);
            }
        }
        // What was read has been copied out by now, so the clipboard is free for other programs
        // before the paste runs.
        CloseClipboard();
    }
    const std::optional<HexSpot> spot = StartSpot();
    const std::optional<HexSpot> next =
        PasteAtSpot(program_.editor, spot, clipboard, forward_, [this](const std::string& t) {
            if (tell_)
                tell_(t);
        });
    if (!next)
        return false;
    // The caret goes after the last byte pasted, when it is shown.
    if (!PlaceCaret(*next))
        PlaceCaret(*spot);
    return true;
}

// Draws into a bitmap and copies it to the window in one go, which avoids flicker. The order
// decides what is seen: text first, then the match, then edits and differences, and the selection
// on top.
void HexView::Paint(HDC target, const RECT& area) {
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, area.right, area.bottom);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    const bool enabled = IsWindowEnabled(window_) != FALSE;
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::wstring line = os::Widen(lines_[i]);
        TextOutW(dc, margin_, margin_ + static_cast<int>(i) * lineHeight_, line.c_str(),
                 static_cast<int>(line.size()));
    }
    // The marks, drawn over the text with their own background.
    SetBkMode(dc, OPAQUE);
    auto mark = [&](std::size_t lineIndex, int column, int count, COLORREF back, COLORREF fore) {
        const std::string& line = lines_[lineIndex];
        // Has to precede the cut below, which would otherwise make the count negative. A mark that
        // runs over the end is shortened: column 69 of a 70-character line leaves one character.
        if (column >= static_cast<int>(line.size()))
            return;
        count = std::min(count, static_cast<int>(line.size()) - column);
        const std::wstring part = os::Widen(
            line.substr(static_cast<std::size_t>(column), static_cast<std::size_t>(count)));
        SetBkColor(dc, back);
        SetTextColor(dc, fore);
        TextOutW(dc, margin_ + column * charWidth_,
                 margin_ + static_cast<int>(lineIndex) * lineHeight_, part.c_str(),
                 static_cast<int>(part.size()));
    };
    const ViewFinder::ViewKind kind = finder_.Kind();
    BufferEditor& editor = program_.editor;
    const bool anyEdits = editor.Edits().ChangedBytes() > 0;
    const bool anyDifferences = !editor.ShownDifferences().Empty();
    const ByteLane lane = program_.bufferHandlers.Lane();
    const int rows = static_cast<int>(lines_.size()) - kind.firstRowLine;
    const std::optional<std::size_t> match = finder_.MatchOnScreen(rows);
    // The scroll bar counts pages: value 3 with pages of 256 bytes starts at 768.
    const std::size_t first =
        static_cast<std::size_t>(program_.form.VScroll1.Value()) * kind.pageBytes;
    for (std::size_t i = static_cast<std::size_t>(kind.firstRowLine); i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        const std::optional<std::int32_t> address = PageLineAddress(line.data(), line.size());
        if (!address)
            continue;
        const std::size_t rowStart = first + (i - static_cast<std::size_t>(kind.firstRowLine)) * 16;
        // Match and row overlap when each starts before the other ends. A match at 30 of length 4
        // marks the rows at 16 and at 32. A length of zero is treated as one.
        if (match && *match < rowStart + 16 &&
            *match + std::max<std::size_t>(finder_.MatchLength(), 1) > rowStart)
            mark(i, 0, static_cast<int>(line.size()), GetSysColor(COLOR_HIGHLIGHT),
                 GetSysColor(COLOR_HIGHLIGHTTEXT));
        // Edits and differences are marked in the buffer view only, and not in its data kind.
        if (!kind.buffer || kind.data || (!anyEdits && !anyDifferences))
            continue;
        for (int b = 0; b < kLineBytes; ++b) {
            const std::int32_t byte = *address + b;
            COLORREF back = 0, fore = 0;
            // Asked first, so a byte that is both edited and different shows as different.
            if (anyDifferences && editor.DifferenceAt(byte, lane)) {
                back = kDiffersBack;
                fore = RGB(255, 255, 255);
            } else if (anyEdits && editor.Edits().Edited(byte)) {
                back = kEditedBack;
                fore = RGB(0, 0, 0);
            } else {
                continue;
            }
            // Marks the byte twice, as its two hex digits and as its one character in the text
            // column.
            mark(i, ColumnOfSpot({byte, HexSpot::High}), 2, back, fore);
            mark(i, ColumnOfSpot({byte, HexSpot::Text}), 1, back, fore);
        }
    }
    // The selection, over every other mark.
    if (const std::optional<HexSpot> caret = CaretSpot(); anchor_ && caret) {
        const std::int32_t from = std::min(anchor_->address, caret->address);
        const std::int32_t to = std::max(anchor_->address, caret->address);
        for (std::int32_t byte = from; byte <= to; ++byte) {
            const int line = LineOf(byte);
            // The selection's marks end at the first byte that is not on the page.
            if (line < 0)
                break;
            const auto at = static_cast<std::size_t>(line);
            mark(at, ColumnOfSpot({byte, HexSpot::High}), 2, GetSysColor(COLOR_HIGHLIGHT),
                 GetSysColor(COLOR_HIGHLIGHTTEXT));
            mark(at, ColumnOfSpot({byte, HexSpot::Text}), 1, GetSysColor(COLOR_HIGHLIGHT),
                 GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
    }
    BitBlt(target, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
    // The old objects go back first, because a bitmap cannot be deleted while it is selected into
    // a device context.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT CALLBACK HexView::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HexView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT HexView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            // The default procedure keeps its own copy, so reading the window's text still works.
            const LRESULT stored = DefWindowProcW(window_, message, wParam, lParam);
            TakeText(reinterpret_cast<const wchar_t*>(lParam));
            return stored;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window_, &ps);
            RECT area{};
            GetClientRect(window_, &area);
            Paint(dc, area);
            EndPaint(window_, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the background as erased: Paint covers the whole client area, and erasing
            // first would flicker.
            return 1;
        case WM_ENABLE:
            // Paint picks the text colour by whether the window is enabled.
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE:
            // Keeps dialog navigation from taking the arrow keys and characters; Tab still moves
            // to the next control.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            focused_ = true;
            // The system has one caret for the thread's windows, so it is made on gaining the
            // focus and destroyed on losing it. `focused_` keeps TakeText and PlaceCaret from
            // moving it in between.
            CreateCaret(window_, nullptr, std::max(1, charWidth_ / 4), lineHeight_);
            ShowCaretAt();
            ShowCaret(window_);
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            DestroyCaret();
            return 0;
        case WM_LBUTTONDOWN: {
            SetFocus(window_);
            // A shift-click grows the selection; a click starts one, which
            // a drag draws out.
            const bool shift = (wParam & MK_SHIFT) != 0;
            // With shift, the anchor is dropped at the old caret before the caret moves. Without
            // it, PointCaret clears the anchor and the new caret becomes the anchor below.
            PointCaret(lParam, shift);
            if (!shift)
                anchor_ = CaretSpot();
            dragging_ = true;
            // With the capture, moves and the release still arrive when the pointer has left the
            // view.
            SetCapture(window_);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (dragging_ && (wParam & MK_LBUTTON))
                PointCaret(lParam, true);
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (dragging_) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this
                // case; the nested call then finds no drag to end.
                dragging_ = false;
                if (message == WM_LBUTTONUP)
                    ReleaseCapture();
                // A click that went nowhere selects nothing.
                const std::optional<HexSpot> caret = CaretSpot();
                // Addresses are compared, not places, so a drag from a byte's digits to its
                // character in the text column also selects nothing.
                if (anchor_ && caret && anchor_->address == caret->address) {
                    anchor_.reset();
                    InvalidateRect(window_, nullptr, FALSE);
                }
            }
            return 0;
        case WM_LBUTTONDBLCLK: {
            TextBox& model = program_.form.BufferDisplay;
            // The model is asked inside the forwarded action, so its state counts at the time the
            // action runs.
            forward_([&model] {
                if (model.Enabled && model.DblClick)
                    model.DblClick();
            });
            return 0;
        }
        case WM_KEYDOWN: {
            const bool ctrl = GetKeyState(VK_CONTROL) < 0;
            const bool shift = GetKeyState(VK_SHIFT) < 0;
            // Key codes of letters are the capitals, with or without shift.
            if (ctrl && wParam == 'C') {
                Copy();
                return 0;
            }
            if (ctrl && wParam == 'V') {
                Paste();
                return 0;
            }
            switch (wParam) {
                case VK_LEFT:
                    MoveCaret(0, -1, shift);
                    return 0;
                case VK_RIGHT:
                    MoveCaret(0, 1, shift);
                    return 0;
                case VK_UP:
                    MoveCaret(-1, 0, shift);
                    return 0;
                case VK_DOWN:
                    MoveCaret(1, 0, shift);
                    return 0;
                default:
                    break;
            }
            break;
        }
        case WM_CONTEXTMENU: {
            // Copy and Paste under the pointer (or under the caret, from the
            // keyboard's menu key).
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            // The menu key sends -1 instead of a point; the menu then opens one line below the
            // caret.
            if (lParam == -1) {
                at = {margin_ + caretColumn_ * charWidth_,
                      margin_ + (caretLine_ + 1) * lineHeight_};
                ClientToScreen(window_, &at);
            }
            HMENU menu = CreatePopupMenu();
            // Grey under the condition that makes Copy give up, so the entry is not offered when
            // there are no bytes to take.
            const UINT copyState = SelectedBytes().empty() ? MF_GRAYED : MF_ENABLED;
            const UINT pasteState =
                program_.editor.CodePageShown() && !busy_() ? MF_ENABLED : MF_GRAYED;
            AppendMenuW(menu, MF_STRING | copyState, kCopyEntry, L"&Copy\tCtrl+C");
            AppendMenuW(menu, MF_STRING | pasteState, kPasteEntry, L"&Paste\tCtrl+V");
            // TPM_RETURNCMD returns the entry itself and not a WM_COMMAND. A dismissed menu gives
            // 0, which is why the entries count from 1.
            const UINT chosen = static_cast<UINT>(TrackPopupMenu(
                menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr));
            DestroyMenu(menu);
            if (chosen == kCopyEntry)
                Copy();
            else if (chosen == kPasteEntry)
                Paste();
            return 0;
        }
        case WM_CHAR:
            // Control characters such as Enter, or the one Ctrl+C produces after its key message,
            // lie below 0x20 and pass without a beep.
            if (wParam >= 0x20 && !Type(static_cast<wchar_t>(wParam)))
                MessageBeep(MB_OK);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace voltrix::win
