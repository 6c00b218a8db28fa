#include "windows/window/window_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace voltrix::test {

std::wstring WindowsPath(const std::string& path) {
    std::wstring w = Wide(path);
    if (!w.empty() && w[0] == L'/')
        w = L"Z:" + w;
    std::replace(w.begin(), w.end(), L'/', L'\\');
    return w;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void WindowTest::SetUp() {
    exe_ = Env("VOLTRIX_WINDOW_EXE");
    if (exe_.empty())
        GTEST_SKIP() << "no voltrix.exe to drive (VOLTRIX_WINDOW_EXE)";
}

std::unique_ptr<WindowDriver> WindowTest::Start(const std::vector<std::wstring>& more,
                                                const std::wstring& chip) {
    std::vector<std::wstring> args = {L"--board", L"virtual",  L"--chip",
                                      chip,       L"--socket", Wide(folder_.Path("socket.bin"))};
    args.insert(args.end(), more.begin(), more.end());
    auto window = std::make_unique<WindowDriver>(WindowsPath(exe_), args);
    EXPECT_TRUE(window->Started()) << "the main window did not open";
    return window;
}

std::unique_ptr<WindowDriver> WindowTest::StartWith(const std::vector<std::uint8_t>& image,
                                                    const std::wstring& chip) {
    auto window = Start({Wide(folder_.Write("image.bin", image))}, chip);
    const std::string loaded =
        "image.bin - was read into Buffer. " + std::to_string(image.size()) + " bytes long.";
    EXPECT_TRUE(window->WaitFor([&] { return window->LogHas(loaded); }))
        << "the file was not opened at start";
    EXPECT_TRUE(window->WaitIdle());
    return window;
}

bool RunAnswering(const WindowDriver& w, const std::function<void()>& act) {
    const std::uintptr_t before = w.CommandsDone();
    act();
    return w.WaitFor([&] {
        if (HWND dialog = w.OpenDialog()) {
            w.Answer(dialog, GetDlgItem(dialog, IDYES) ? IDYES : IDOK);
            return false;
        }
        return w.CommandsDone() > before && !w.CommandRunning();
    });
}

bool RunCommand(const WindowDriver& w, const char* button) {
    return RunAnswering(w, [&] { w.Click(button); });
}

std::string PageLine(const WindowDriver& w, unsigned address) {
    char start[8];
    std::snprintf(start, sizeof start, "%06X|", address);
    const std::string page = w.Text("BufferDisplay");
    const std::size_t at = page.find(start);
    return at == std::string::npos ? std::string() : page.substr(at, page.find('\r', at) - at);
}

std::string HexByte(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

}  // namespace voltrix::test
