// voltrix.exe under Wine: the ways to find and move things that the Qt
// window has too: the device search, copy and paste over the hex view,
// Command > Auto, the file in the title bar, the difference list's Close
// button, and a layout that keeps every control clear of the others.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "app/hex_clipboard.h"
#include "buffers/hex_spot.h"
#include "support/board_program.h"
#include "win/control_ids.h"
#include "windows/window/window_fixture.h"

namespace voltrix::test {
namespace {

// The name as the search compares it: without blanks, in capitals.
std::string Squeezed(const std::string& name) {
    std::string out;
    for (const char c : name)
        if (c != ' ')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

TEST_F(WindowTest, TheSearchFieldKeepsTheDevicesThatHoldTheTextAndSelectsOne) {
    auto w = Start();
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->WaitIdle());
    const std::vector<std::string> all = w->ComboRows("Device");
    ASSERT_GT(all.size(), 40u);
    HWND field = w->Control("DeviceSearch");
    ASSERT_TRUE(field);

    struct Case {
        const wchar_t* typed;
        const char* mustHold;  // every kept name holds it, blanks and case aside
    };
    const Case cases[] = {{L"29f0", "29F0"}, {L"am 29", "AM29"}, {L"24c", "24C"}, {L"zz99", ""}};
    for (const Case& c : cases) {
        SetWindowTextW(field, c.typed);
        std::vector<std::string> expected;
        for (const std::string& name : all)
            if (*c.mustHold && Squeezed(name).find(c.mustHold) != std::string::npos)
                expected.push_back(name);
        EXPECT_EQ(w->ComboRows("Device"), expected) << c.mustHold;
    }

    // Down opens the list on the rows kept; a row chosen there is the
    // device it names, not the row of the whole list at its place.
    SetWindowTextW(field, L"29f0");
    const std::vector<std::string> kept = w->ComboRows("Device");
    ASSERT_GE(kept.size(), 2u);
    PostMessageW(field, WM_KEYDOWN, VK_DOWN, 1);
    ASSERT_TRUE(w->WaitFor(
        [&] { return SendMessageW(w->Control("Device"), CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    SendMessageW(w->Control("Device"), CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(w->ChooseDevice(kept[1]));
    EXPECT_TRUE(w->LogHas("Device " + kept[1] + " was Selected")) << w->Text("SystemLog");

    // Enter in the field takes the first row kept.
    SetWindowTextW(field, L"X28C");
    std::uintptr_t done = w->CommandsDone();
    w->PressEnter("DeviceSearch");
    ASSERT_TRUE(w->WaitCommands(done + 1));
    EXPECT_EQ(Trimmed(w->Text("Device")), "Eeprom XICOR X28C256");

    // Emptied, the field gives the whole list back, the choice on its row.
    SetWindowTextW(field, L"");
    EXPECT_EQ(w->ComboRows("Device"), all);
    const auto at = std::find(all.begin(), all.end(), "Eeprom XICOR X28C256");
    EXPECT_EQ(SendMessageW(w->Control("Device"), CB_GETCURSEL, 0, 0), at - all.begin());
}

// The clipboard as another program sees it.
void PutOnClipboard(const std::wstring& text, const std::vector<std::uint8_t>* raw = nullptr) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    auto put = [](UINT format, const void* data, std::size_t size) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(memory), data, size);
        GlobalUnlock(memory);
        SetClipboardData(format, memory);
    };
    put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    if (raw) {
        std::vector<std::uint8_t> block = {static_cast<std::uint8_t>(raw->size()), 0, 0, 0};
        block.insert(block.end(), raw->begin(), raw->end());
        put(RegisterClipboardFormatW(Wide(kBytesClipboardType).c_str()), block.data(),
            block.size());
    }
    CloseClipboard();
}

struct Clipboard {
    std::string text;
    std::vector<std::uint8_t> raw;  // without the count in front
};

Clipboard ReadClipboard() {
    Clipboard read;
    if (!OpenClipboard(nullptr))
        return read;
    if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
        read.text = Narrow(static_cast<const wchar_t*>(GlobalLock(text)));
        GlobalUnlock(text);
    }
    if (HANDLE raw =
            GetClipboardData(RegisterClipboardFormatW(Wide(kBytesClipboardType).c_str()))) {
        const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(raw));
        const std::size_t count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
        read.raw.assign(bytes + 4, bytes + 4 + count);
        GlobalUnlock(raw);
    }
    CloseClipboard();
    return read;
}

// The code buffer's byte at address as the page shows it; -1 when it is
// not shown.
int ShownByte(const WindowDriver& w, unsigned address) {
    const std::string line = PageLine(w, address - address % 16);
    const std::optional<std::uint8_t> byte =
        ByteOnPageLine(line.data(), line.size(), static_cast<std::int32_t>(address));
    return byte ? *byte : -1;
}

TEST_F(WindowTest, CopyAndPasteMoveBytesAsHexTextAndAsRawBytes) {
    std::vector<std::uint8_t> image(32768);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    PutOnClipboard(L"");

    // A click gives the view the keys; the caret stands on the first byte.
    // Shift with the arrows selects four bytes, Ctrl+C copies them.
    SetForegroundWindow(w->Main());
    HWND view = w->Control("BufferDisplay");
    PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    for (int i = 0; i < 7; ++i)
        w->PressKeys({VK_SHIFT}, VK_RIGHT);
    w->PressKeys({VK_CONTROL}, 'C');
    ASSERT_TRUE(w->WaitFor([] { return !ReadClipboard().raw.empty(); }));
    const Clipboard copied = ReadClipboard();
    EXPECT_EQ(copied.text, "03 0A 11 18");
    EXPECT_EQ(copied.raw, (std::vector<std::uint8_t>{0x03, 0x0A, 0x11, 0x18}));

    // Four lines down, Ctrl+V pastes them there as one step; Undo takes
    // all of them back.
    for (int i = 0; i < 4; ++i)
        w->PressKeys({}, VK_DOWN);
    std::uintptr_t done = w->CommandsDone();
    w->PressKeys({VK_CONTROL}, 'V');
    ASSERT_TRUE(w->WaitCommands(done + 1));
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(ShownByte(*w, 0x43 + i), copied.raw[i]) << i;
    EXPECT_EQ(ShownByte(*w, 0x47), image[0x47]);
    EXPECT_TRUE(w->LogHas("Pasted 4 bytes at ")) << w->Text("SystemLog");
    EXPECT_EQ(w->Text(w->Main()), "* " + kFileTitle);
    w->Command("mnuEditUndo");
    ASSERT_TRUE(w->WaitCommands(done + 2));
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(ShownByte(*w, 0x43 + i), image[0x43 + i]) << i;

    // From Edit > Paste, at the caret after the last paste: hex text from
    // elsewhere goes in as its bytes, words are refused over the hex, and
    // raw bytes come before the text beside them.
    const std::vector<std::uint8_t> raw = {0x00, 0x0D, 0x0A, 0xFF};
    struct Case {
        const char* what;
        std::wstring text;
        const std::vector<std::uint8_t>* raw;
        unsigned at;
        std::vector<std::uint8_t> expected;  // empty: refused
        const char* answer;
    };
    const Case cases[] = {
        {"hex text", L"de ad\r\nBE EF", nullptr, 0x47, {0xDE, 0xAD, 0xBE, 0xEF}, ""},
        {"words", L"hello", nullptr, 0x4B, {}, "The hex columns take hex bytes, such as CA FE 00"},
        {"raw bytes", L"11 22", &raw, 0x4B, raw, ""},
    };
    for (const Case& c : cases) {
        PutOnClipboard(c.text, c.raw);
        done = w->CommandsDone();
        w->Command("mnuEditPaste");
        ASSERT_TRUE(w->WaitFor([&] {
            return c.expected.empty() ? w->Text("FindAnswer") == c.answer
                                      : w->CommandsDone() > done && !w->CommandRunning();
        })) << c.what;
        for (std::size_t i = 0; i < std::max<std::size_t>(c.expected.size(), 1); ++i) {
            const unsigned a = c.at + static_cast<unsigned>(i);
            EXPECT_EQ(ShownByte(*w, a), c.expected.empty() ? image[a] : c.expected[i])
                << c.what << " at " << a;
        }
        EXPECT_EQ(w->Text("FindAnswer"), c.answer) << c.what;
    }
}

TEST_F(WindowTest, TheViewsContextMenuCopiesTheSelection) {
    std::vector<std::uint8_t> image(32768, 0x00);
    image[0x10] = 0xCA;
    image[0x11] = 0xFE;
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    PutOnClipboard(L"");
    // The caret on the second line's first byte, Shift+Right to the next.
    SetForegroundWindow(w->Main());
    HWND view = w->Control("BufferDisplay");
    PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    w->PressKeys({}, VK_DOWN);
    for (int i = 0; i < 3; ++i)
        w->PressKeys({VK_SHIFT}, VK_RIGHT);
    // The menu key's menu, at the caret: its first entry copies.
    w->PressKeys({}, VK_APPS);
    HWND menu = w->WaitForDialog();
    ASSERT_TRUE(menu);
    wchar_t menuClass[16] = {};
    GetClassNameW(menu, menuClass, 16);
    EXPECT_EQ(Narrow(menuClass), "#32768");
    w->PressKeys({}, VK_DOWN);
    w->PressKeys({}, VK_RETURN);
    ASSERT_TRUE(w->WaitFor([] { return !ReadClipboard().raw.empty(); }));
    EXPECT_EQ(ReadClipboard().text, "CA FE");
    EXPECT_TRUE(w->WaitIdle());
}

TEST_F(WindowTest, AutoProgramsAndVerifiesFromTheCommandMenu) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 9);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    EXPECT_EQ(w->Text(w->Main()), kFileTitle);
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    ASSERT_TRUE(RunAnswering(*w, [&] { w->Command("menuAutoProgram"); }));
    EXPECT_TRUE(w->LogHas("Programming Device Successfull")) << w->Text("SystemLog");
    EXPECT_TRUE(w->LogHas(kMatches)) << w->Text("SystemLog");
    PostMessageW(w->Main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(w->WaitExit(), 0);
    EXPECT_TRUE(folder_.Read("socket.bin") == std::string(image.begin(), image.end()));
}

TEST_F(WindowTest, TheDifferenceListClosesWithItsButtonAndItsMarksGoWithIt) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    // The chip is blank: every byte of the file that is not FFh differs,
    // and the page marks them red.
    constexpr COLORREF kDiffers = RGB(0xC0, 0x10, 0x10);
    ASSERT_TRUE(RunCommand(*w, "Verify_button"));
    ASSERT_TRUE(w->WaitFor([&] { return w->Visible("DifferenceList"); }));
    const char* parts[] = {"DifferenceTitle", "DifferenceList", "DifferenceClose"};
    for (const char* name : parts)
        EXPECT_TRUE(w->Visible(name)) << name;
    EXPECT_EQ(w->Text("DifferenceClose"), "Close");
    EXPECT_TRUE(w->WaitFor([&] { return w->PixelsOfColor("BufferDisplay", kDiffers) > 0; }));
    const std::uintptr_t done = w->CommandsDone();
    w->Click("DifferenceClose");
    ASSERT_TRUE(w->WaitCommands(done + 1));
    for (const char* name : parts)
        EXPECT_FALSE(w->Visible(name)) << name;
    EXPECT_TRUE(w->WaitFor([&] { return w->PixelsOfColor("BufferDisplay", kDiffers) == 0; }));
    // F8 has no difference to go to: the page stays where it is.
    const std::string page = w->Text("BufferDisplay");
    w->Command("mnuToolsNextDifference");
    ASSERT_TRUE(w->WaitCommands(done + 2));
    EXPECT_EQ(w->Text("BufferDisplay"), page);
}

// Every control the main window shows, but for the frames, which hold
// others inside them.
std::vector<HWND> VisibleControls(HWND main) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpiW(name, L"Button") == 0 &&
            (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            continue;
        controls.push_back(child);
    }
    return controls;
}

TEST_F(WindowTest, WithARangeAndDifferencesListedNoControlOverlapsAnother) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    // The range's label beside the search field, as long as it gets.
    const std::uintptr_t done = w->CommandsDone();
    w->Command("mnuToolsRange");
    HWND range = w->WaitForDialog();
    ASSERT_TRUE(range);
    SetWindowTextW(GetDlgItem(range, 300), L"0h");
    SetWindowTextW(GetDlgItem(range, 301), L"7FFFh");
    w->Answer(range, IDOK);
    ASSERT_TRUE(w->WaitCommands(done + 2));
    ASSERT_TRUE(w->Visible("DeviceRange"));
    ASSERT_TRUE(RunCommand(*w, "Verify_button"));
    ASSERT_TRUE(w->WaitFor([&] { return w->Visible("DifferenceList"); }));
    RECT client{};
    GetClientRect(w->Main(), &client);
    const std::vector<HWND> controls = VisibleControls(w->Main());
    auto placeOf = [&](HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, w->Main(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    auto nameOf = [](HWND control) {
        for (const win::NamedId& named : win::kControlIds)
            if (named.id == GetDlgCtrlID(control))
                return std::string(named.name);
        return std::to_string(GetDlgCtrlID(control));
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const RECT a = placeOf(controls[i]);
        RECT inside{};
        IntersectRect(&inside, &a, &client);
        EXPECT_TRUE(EqualRect(&inside, &a)) << nameOf(controls[i]);
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const RECT b = placeOf(controls[j]);
            RECT both{};
            EXPECT_FALSE(IntersectRect(&both, &a, &b))
                << nameOf(controls[i]) << " overlaps " << nameOf(controls[j]);
        }
    }
}

}  // namespace
}  // namespace voltrix::test
