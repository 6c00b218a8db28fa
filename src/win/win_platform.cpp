/*
 * Shows the program's dialogs, repaints its window while a command runs, and serves pauses,
 * settings, help and sounds. The dialogs open inside a DialogScope, which repaints the window,
 * counts the dialog in dialogs_ and, at its end, lets the next Refresh paint at once. Sleep goes
 * through Refresh, which calls the main window's repaint and pump callbacks at a limited rate and
 * shuts out nested calls. With a virtual clock, Sleep advances that clock instead of waiting.
 */
#include "win/win_platform.h"

#include <algorithm>
#include <vector>

#include "base/clock_text.h"
#include "base/os/os_clock.h"
#include "base/os/os_wide_windows.h"
#include "front/help_file.h"
#include "sim/virtual_clock.h"
#include "win/field_dialog.h"

namespace voltrix::win {

namespace {

// At most about 30 repaints a second while a command keeps the thread busy.
constexpr long long kRepaintIntervalMs = 33;
constexpr const char* kDefaultTitle = "VOLTRIX";

UINT ButtonsStyle(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MB_OK;
        case MsgButtons::OkCancel:
            return MB_OKCANCEL;
        case MsgButtons::AbortRetryIgnore:
            return MB_ABORTRETRYIGNORE;
        case MsgButtons::YesNoCancel:
            return MB_YESNOCANCEL;
        case MsgButtons::YesNo:
            return MB_YESNO;
        case MsgButtons::RetryCancel:
            return MB_RETRYCANCEL;
    }
    return MB_OK;
}

UINT IconStyle(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return MB_ICONERROR;
        case MsgIcon::Question:
            return MB_ICONQUESTION;
        case MsgIcon::Exclamation:
            return MB_ICONWARNING;
        case MsgIcon::Information:
            return MB_ICONINFORMATION;
        case MsgIcon::None:
            break;
    }
    // No icon bits, so the box is shown without a picture.
    return 0;
}

// Buttons count from 1; a number other than 2 or 3 falls back to the first button.
UINT DefaultButtonStyle(int defaultButton) {
    switch (defaultButton) {
        case 2:
            return MB_DEFBUTTON2;
        case 3:
            return MB_DEFBUTTON3;
        default:
            return MB_DEFBUTTON1;
    }
}

MsgAnswer AnswerOf(int id, MsgButtons buttons) {
    switch (id) {
        case IDOK:
            return MsgAnswer::Ok;
        case IDCANCEL:
            // A box without a Cancel button closed by its title bar.
            return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
        case IDABORT:
            return MsgAnswer::Abort;
        case IDRETRY:
            return MsgAnswer::Retry;
        case IDIGNORE:
            return MsgAnswer::Ignore;
        case IDYES:
            return MsgAnswer::Yes;
        case IDNO:
            return MsgAnswer::No;
        default:
            break;
    }
    // Reached for an id outside the list, such as the 0 MessageBoxW returns when it can't show the
    // box.
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

// Text boxes of the model break lines with CR LF; a message box shows a
// lone LF as a break too, so the text goes as it is.
std::wstring W(const std::string& s) {
    return os::Widen(s);
}

}  // namespace

// Calls the repaint directly, not through Refresh, so the rate limit can't skip it. The count goes
// up afterwards, so InDialog() doesn't yet count this dialog during that repaint. It is a count
// and not a flag so that a dialog opened over another doesn't end the state when it closes.
WinPlatform::DialogScope::DialogScope(WinPlatform& platform) : platform_(platform) {
    // The window behind a dialog shows what the command did up to it.
    if (platform_.repaint_)
        platform_.repaint_();
    ++platform_.dialogs_;
}

WinPlatform::DialogScope::~DialogScope() {
    --platform_.dialogs_;
    platform_.ResetRefreshClock();
}

WinPlatform::WinPlatform(std::string programDirectory, std::string settingsPath)
    : programDirectory_(std::move(programDirectory)), settings_(std::move(settingsPath)) {}

MsgAnswer WinPlatform::MessageBox(const std::string& text, const std::string& title,
                                  MsgButtons buttons, MsgIcon icon, int defaultButton) {
    DialogScope scope(*this);
    // The widened strings are temporaries that live until the end of this whole statement, so
    // their pointers hold for as long as the box is open.
    const int id = MessageBoxW(
        owner_, W(text).c_str(), W(title.empty() ? kDefaultTitle : title).c_str(),
        ButtonsStyle(buttons) | IconStyle(icon) | DefaultButtonStyle(defaultButton) | MB_TASKMODAL);
    return AnswerOf(id, buttons);
}

// A cancel and an empty entry both come back as an empty string; the caller can't tell them apart.
std::string WinPlatform::InputBox(const std::string& prompt, const std::string& title) {
    DialogScope scope(*this);
    std::vector<FieldDialog::Field> fields = {{prompt, ""}};
    if (!FieldDialog::Run(owner_, title.empty() ? kDefaultTitle : title, fields))
        return {};
    return fields[0].text;
}

bool WinPlatform::AskFill(FillAnswer& answer) {
    DialogScope scope(*this);
    // The fields are read back in this same order below, so a change of order here has to be made
    // there too. The answer is written only after the dialog is confirmed.
    std::vector<FieldDialog::Field> fields = {{"Start address (hex):", answer.start},
                                              {"End address (hex):", answer.end},
                                              {"Byte value (hex, 00 to FF):", answer.value}};
    if (!FieldDialog::Run(owner_, "Fill", fields))
        return false;
    answer.start = fields[0].text;
    answer.end = fields[1].text;
    answer.value = fields[2].text;
    return true;
}

bool WinPlatform::AskRange(std::string& start, std::string& end) {
    DialogScope scope(*this);
    std::vector<FieldDialog::Field> fields = {
        {"Start address (256, 0x100 or 100h; both empty: the whole device):", start},
        {"End address (included):", end}};
    if (!FieldDialog::Run(owner_, "Range", fields))
        return false;
    start = fields[0].text;
    end = fields[1].text;
    return true;
}

// Each pair needs one bar inside it and one before the next pair, so a whole list has an odd
// number of bars. "A|*.a|B" has two and is cut at the last to "A|*.a"; a text with no bar at all
// is replaced by the filter for all files.
std::wstring WinPlatform::DialogFilter(const std::string& filter) {
    std::wstring out = W(filter);
    if (out.empty())
        out = L"All files (*.*)|*.*";
    // An odd part at the end (a description without pattern) is dropped.
    if (std::count(out.begin(), out.end(), L'|') % 2 == 0) {
        const std::size_t last = out.rfind(L'|');
        out = last == std::wstring::npos ? L"All files (*.*)|*.*" : out.substr(0, last);
    }
    // The cut above has to come first, as it looks for bars. Then the first NUL added ends the
    // last pattern and the second ends the list; without it the dialog would read on past the
    // text.
    std::replace(out.begin(), out.end(), L'|', L'\0');
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

std::string WinPlatform::FileDialog(const std::string& title, const std::string& filter,
                                    bool save) {
    DialogScope scope(*this);
    // Filled with NULs because the dialog reads this buffer too, as the file name to start with;
    // here that is an empty one.
    std::vector<wchar_t> file(32768, L'\0');
    // The structure keeps only pointers, so the filter and the caption stay in locals until the
    // dialog has closed.
    const std::wstring filters = DialogFilter(filter);
    const std::wstring caption = W(title);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFilter = filters.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = caption.empty() ? nullptr : caption.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    // A cancel and a failure of the dialog both give an empty path.
    return chosen ? os::Narrow(file.data()) : std::string();
}

std::string WinPlatform::OpenFileDialog(const std::string& title, const std::string& filter) {
    return FileDialog(title, filter, false);
}

std::string WinPlatform::SaveFileDialog(const std::string& title, const std::string& filter) {
    return FileDialog(title, filter, true);
}

bool WinPlatform::ShowHelp(const std::string& helpFile, bool /*search*/, std::string& error) {
    const std::string path = FindHelpFile(programDirectory_, helpFile);
    if (path.empty()) {
        error = HelpFileMissingText(programDirectory_, helpFile);
        return false;
    }
    // The user's browser shows the page (and has its own find).
    const auto done = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner_, L"open", W(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success; it is typed as a handle but is only a
    // number to compare.
    if (done <= 32) {
        error = "The help file " + path + " could not be opened.";
        return false;
    }
    return true;
}

bool WinPlatform::LaunchSystemInfo() {
    const auto done = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner_, L"open", L"msinfo32.exe", nullptr, nullptr, SW_SHOWNORMAL));
    return done > 32;
}

// The repaint or the pump can lead back here, and repainting_ turns such a nested call away. A
// call also returns early when the last repaint was under 33 ms ago: after one at 1000, a call at
// 1020 is skipped and one at 1033 paints. A negative lastRepaintMs_ means there is no earlier
// repaint to wait for.
void WinPlatform::Refresh() {
    if (repainting_)
        return;
    const long long now = os::CoarseMilliseconds();
    if (lastRepaintMs_ >= 0 && now - lastRepaintMs_ < kRepaintIntervalMs)
        return;
    // Stamped before the callbacks, so the time they take counts towards the interval.
    lastRepaintMs_ = now;
    repainting_ = true;
    if (repaint_)
        repaint_();
    if (pump_)
        pump_();
    repainting_ = false;
}

void WinPlatform::Sleep(int ms) {
    if (virtualClock_) {
        virtualClock_->AdvanceMs(ms);
        Refresh();
        return;
    }
    // In slices, so the window keeps repainting through a long pause.
    const long long end = os::CoarseMilliseconds() + ms;
    // What is left is worked out anew from the end time, so slices that overrun and the time spent
    // in Refresh don't lengthen the pause. 100 ms goes as 33, 33, 33 and 1 if nothing overruns;
    // zero or less waits not at all.
    for (long long left = ms; left > 0; left = end - os::CoarseMilliseconds()) {
        ::Sleep(static_cast<DWORD>(std::min(left, kRepaintIntervalMs)));
        Refresh();
    }
}

DateTime WinPlatform::Now() {
    return LocalNow();
}

std::string WinPlatform::TimeOfDayText() {
    return LocaleTimeText(LocalNow());
}

std::string WinPlatform::ShortDateText() {
    return LocaleShortDateText(LocalNow());
}

std::optional<std::string> WinPlatform::GetSetting(const std::string& section,
                                                   const std::string& key) {
    return settings_.Get(section, key);
}

void WinPlatform::SaveSetting(const std::string& section, const std::string& key,
                              const std::string& value) {
    settings_.Set(section, key, value);
}

void WinPlatform::PlaySound(const std::string& path) {
    const std::wstring file = W(path);
    // SND_NODEFAULT keeps Windows from playing its own default sound in place of a file it can't
    // play, so the beep below is the one fallback.
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES ||
        !PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT))
        MessageBeep(MB_OK);
}

}  // namespace voltrix::win
