/*
 * Starts a program as a child process and works its window from outside, through window messages,
 * simulated keys and the process handle. Control turns a name into a child window, which the
 * reading and acting methods then address. Captions, rows and check states are read by sent
 * messages with a time limit, while clicks and commands are posted, so they return before the
 * program has handled them. What came of an act is learned by polling through WaitFor, mostly on
 * two properties the main window carries: a running mark and a count of finished commands. Read
 * that count before acting, then wait for a higher one.
 */
#include "windows/window/window_driver.h"

#include <commctrl.h>

#include <algorithm>

#include "win/control_ids.h"

namespace voltrix::test {

namespace {

// Input and result of one EnumWindows pass. A null windowClass accepts other classes than tool
// tips, and found stays null when nothing matches.
struct Search {
    DWORD process;
    HWND except;
    const wchar_t* windowClass;
    HWND found;
};

BOOL CALLBACK FindOfProcess(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Hidden windows are passed over, so the main window is found only once it is shown, and a
    // dialog that was merely hidden no longer counts as open.
    if (owner != search->process || window == search->except || !IsWindowVisible(window))
        return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (search->windowClass ? lstrcmpW(name, search->windowClass) != 0
                            : lstrcmpW(name, TOOLTIPS_CLASSW) == 0)
        return TRUE;  // tool tips come and go on their own
    search->found = window;
    return FALSE;
}

// The program's path goes first because a command line starts with the program's name. Quotation
// marks keep an argument with blanks whole: the argument a b becomes "a b". Nothing is escaped, so
// arguments must not hold quotation marks themselves.
std::wstring CommandLineOf(const std::wstring& exe, const std::vector<std::wstring>& args) {
    std::wstring line = L"\"" + exe + L"\"";
    for (const std::wstring& a : args)
        line += L" \"" + a + L"\"";
    return line;
}

}  // namespace

std::wstring Wide(const std::string& s) {
    if (s.empty())
        return {};
    // The first call only measures, the second converts. The length is passed explicitly, so no
    // terminator is counted; a length of 0 would make the call fail, hence the early return for an
    // empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string Narrow(const std::wstring& w) {
    if (w.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                        nullptr);
    return s;
}

WindowDriver::WindowDriver(const std::wstring& exe, const std::vector<std::wstring>& args) {
    // CreateProcessW may write into its command line, so it gets a buffer of our own.
    std::wstring line = CommandLineOf(exe, args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_))
        return;
    // The window appears some time after the process starts, so each poll searches anew. If the
    // program ends first or the time runs out, main_ stays null and Started() is false.
    WaitFor([this] {
        Search search{process_.dwProcessId, nullptr, win::kMainWindowClass, nullptr};
        EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&search));
        main_ = search.found;
        return main_ != nullptr;
    });
}

WindowDriver::~WindowDriver() {
    if (!process_.hProcess)
        return;
    // A case that left the program running ends it.
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 99);
        // TerminateProcess returns before the process is gone; the wait gives it up to ten seconds
        // to end.
        WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND WindowDriver::Control(const char* name) const {
    // An id of 0 stands for an unknown name.
    const int id = win::ControlId(name);
    return id ? GetDlgItem(main_, id) : nullptr;
}

std::string WindowDriver::Text(HWND window) const {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 20000, &length))
        return {};
    // One more than the length, since WM_GETTEXT counts the terminator in the buffer size: "Close"
    // needs 6 and reports 5 copied. The reported length may be larger than the real text, so the
    // string is cut to what was copied. Windows carries this buffer across processes itself,
    // unlike those of ListRows and StatusText.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 20000, &copied);
    text.resize(copied);
    return Narrow(text);
}

bool WindowDriver::Enabled(const char* name) const {
    return IsWindowEnabled(Control(name)) != FALSE;
}

bool WindowDriver::Visible(const char* name) const {
    return IsWindowVisible(Control(name)) != FALSE;
}

bool WindowDriver::Checked(const char* name) const {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(Control(name), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 20000, &state);
    // A third, indeterminate state reads as not checked, and so does an unanswered message.
    return state == BST_CHECKED;
}

std::vector<std::string> WindowDriver::LogLines() const {
    const std::string all = Text("SystemLog");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find("\r\n", start);
        if (end == std::string::npos)
            end = all.size();
        lines.push_back(all.substr(start, end - start));
        // Steps over the line break. "a\r\nb\r\n" gives a and b: start goes 0, 3, 6 and stops at
        // the size, so the final break adds no empty line, while blank lines in between are kept.
        start = end + 2;
    }
    return lines;
}

bool WindowDriver::LogHas(const std::string& text) const {
    return Text("SystemLog").find(text) != std::string::npos;
}

void WindowDriver::Click(const char* name) const {
    // Posted, because a sent click would not return until a modal dialog it opened was closed.
    PostMessageW(Control(name), BM_CLICK, 0, 0);
}

void WindowDriver::Command(const char* commandName) const {
    PostMessageW(main_, WM_COMMAND, MAKEWPARAM(win::CommandId(commandName), 0), 0);
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::vector<std::string> WindowDriver::ComboRows(const char* name) const {
    HWND combo = Control(name);
    DWORD_PTR count = 0;
    SendMessageTimeoutW(combo, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 20000, &count);
    std::vector<std::string> rows;
    for (DWORD_PTR index = 0; index < count; ++index) {
        wchar_t text[256] = {};
        DWORD_PTR length = 0;
        SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, index, 0, SMTO_ABORTIFHUNG, 20000, &length);
        // Leaves room for the terminator: 255 characters fit. A longer row, or an error value,
        // which is huge when unsigned, is still pushed as an empty string, so positions in the
        // result stay equal to the combo box's row indexes, which ChooseDevice relies on.
        if (length < 256)
            SendMessageTimeoutW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text),
                                SMTO_ABORTIFHUNG, 20000, &length);
        rows.push_back(Trimmed(Narrow(text)));
    }
    return rows;
}

bool WindowDriver::ChooseDevice(const std::string& row) const {
    // The list's rows are padded with blanks to one width.
    HWND combo = Control("Device");
    const std::vector<std::string> rows = ComboRows("Device");
    const auto at = std::find(rows.begin(), rows.end(), row);
    if (at == rows.end())
        return false;
    // The choice is the window's command once it has run to its end.
    const std::uintptr_t before = CommandsDone();
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is posted after it. Posted messages
    // arrive in order, so the selection is already set when the command runs. The count was read
    // before both: if it was 4, the wait is for 5.
    PostMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at - rows.begin()), 0);
    PostMessageW(main_, WM_COMMAND, MAKEWPARAM(win::ControlId("Device"), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    return WaitCommands(before + 1) && Trimmed(Text("Device")) == row && WaitIdle();
}

void WindowDriver::Type(const char* name, const std::wstring& text) const {
    for (const wchar_t c : text)
        PostMessageW(Control(name), WM_CHAR, c, 1);
}

void WindowDriver::PressEnter(const char* name) const {
    PostMessageW(Control(name), WM_KEYDOWN, VK_RETURN, 1);
}

// Posted key messages do not change the keyboard state, so combinations go through SendInput,
// which reaches whatever window is in front. With Ctrl held and C as the key, the order is Ctrl
// down, C down, C up, Ctrl up.
void WindowDriver::PressKeys(const std::vector<WORD>& held, WORD key) const {
    SetForegroundWindow(main_);
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD h : held)
        add(h, false);
    add(key, false);
    add(key, true);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        add(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The condition is tested before the clock, so it gets one try even with a timeout of 0, and then
// about every 5 ms. When the program ends, it gets one last try, since it may have come true just
// before.
bool WindowDriver::WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) const {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (true) {
        if (condition())
            return true;
        if (!process_.hProcess || GetTickCount64() > end)
            return false;
        // Waits on the program itself: its end ends the wait at once.
        if (WaitForSingleObject(process_.hProcess, 5) == WAIT_OBJECT_0)
            return condition();
    }
}

bool WindowDriver::CommandRunning() const {
    return GetPropW(main_, win::kCommandRunningProperty) != nullptr;
}

std::uintptr_t WindowDriver::CommandsDone() const {
    // The property's handle value is the number itself, not a pointer; a missing property reads as
    // 0.
    return reinterpret_cast<std::uintptr_t>(GetPropW(main_, win::kCommandsDoneProperty));
}

bool WindowDriver::WaitCommands(std::uintptr_t count) const {
    return WaitFor([&] { return CommandsDone() >= count && !CommandRunning(); });
}

bool WindowDriver::WaitIdle() const {
    // Also true just after a post, before the command has begun, so wait on the count first, as
    // ChooseDevice does.
    return WaitFor([this] { return !CommandRunning() && !OpenDialog(); });
}

HWND WindowDriver::OpenDialog() const {
    // Any other visible top-level window of the process counts, popup menus included.
    Search search{process_.dwProcessId, main_, nullptr, nullptr};
    EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WindowDriver::WaitForDialog(DWORD timeoutMs) const {
    HWND dialog = nullptr;
    WaitFor([&] { return (dialog = OpenDialog()) != nullptr; }, timeoutMs);
    return dialog;
}

std::string WindowDriver::DialogText(HWND dialog) const {
    // A message box's text is its static control 0xFFFF.
    HWND text = GetDlgItem(dialog, 0xFFFF);
    return text ? Text(text) : Text(dialog);
}

void WindowDriver::Answer(HWND dialog, int buttonId) const {
    HWND button = GetDlgItem(dialog, buttonId);
    if (button)
        PostMessageW(button, BM_CLICK, 0, 0);
    else
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
    // Until the dialog is gone, OpenDialog would find the same one again.
    WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

bool WindowDriver::AnswerUntilIdle(int buttonId) const {
    return WaitFor([&] {
        if (HWND dialog = OpenDialog()) {
            // A box without the wanted button, such as one with only OK when IDYES is asked for,
            // is answered with OK. Returning false forces another look, as a further question may
            // follow.
            Answer(dialog, GetDlgItem(dialog, buttonId) ? buttonId : IDOK);
            return false;
        }
        return !CommandRunning();
    });
}

std::vector<std::vector<std::string>> WindowDriver::ListRows(const char* name) const {
    HWND list = Control(name);
    DWORD_PTR count = 0;
    SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 20000, &count);
    std::vector<std::vector<std::string>> rows;
    // The list's text is read through memory of the program's own.
    HANDLE process = process_.hProcess;
    constexpr std::size_t kChars = 128;
    // List view messages are not carried across processes, so the pointers in them must be valid
    // in the program. One block there holds the LVITEMW, followed directly by room for 128
    // characters.
    const SIZE_T bytes = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
    auto* remote = static_cast<std::uint8_t*>(
        VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote)
        return rows;
    auto* remoteText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
    for (DWORD_PTR row = 0; row < count; ++row) {
        std::vector<std::string> columns;
        for (int column = 0; column < 3; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = remoteText;
            item.cchTextMax = kChars;
            // Written again for each column, because iSubItem changes.
            WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
            DWORD_PTR length = 0;
            SendMessageTimeoutW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote),
                                SMTO_ABORTIFHUNG, 20000, &length);
            std::wstring text(kChars, L'\0');
            ReadProcessMemory(process, remoteText, text.data(), kChars * sizeof(wchar_t), nullptr);
            text.resize(std::min<std::size_t>(length, kChars));
            columns.push_back(Narrow(text));
        }
        rows.push_back(columns);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return rows;
}

int WindowDriver::WaitExit(DWORD timeoutMs) const {
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return -1;
    // The status is asked for only after the wait succeeded; a running process would report
    // STILL_ACTIVE, 259.
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return static_cast<int>(status);
}

std::string WindowDriver::StatusText(int part) const {
    HWND bar = Control("sbStatusBar");
    // The bar writes its text into memory of the program's own.
    constexpr std::size_t kChars = 512;
    HANDLE process = process_.hProcess;
    auto* remote = static_cast<wchar_t*>(VirtualAllocEx(process, nullptr, kChars * sizeof(wchar_t),
                                                        MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote)
        return {};
    DWORD_PTR result = 0;
    SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0, SMTO_ABORTIFHUNG,
                        20000, &result);
    std::wstring text;
    // The low word is the length, the high word the way the part is drawn. The limit keeps room
    // for the terminator the bar writes; a text of 512 characters or more comes back empty.
    if (LOWORD(result) < kChars) {
        text.assign(LOWORD(result), L'\0');
        SendMessageTimeoutW(bar, SB_GETTEXTW, static_cast<WPARAM>(part),
                            reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 20000, &result);
        ReadProcessMemory(process, remote, text.data(), text.size() * sizeof(wchar_t), nullptr);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return Narrow(text);
}

}  // namespace voltrix::test
