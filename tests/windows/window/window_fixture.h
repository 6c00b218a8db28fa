#pragma once

// voltrix.exe under Wine, on the virtual board, driven from the outside
// by its controls' identifiers: the fixture that starts it and the reading
// of what it shows. Each case is skipped unless the build names the
// program (VOLTRIX_WINDOW_EXE).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "windows/window/window_driver.h"

namespace voltrix::test {

// A Linux path of the build as Wine shows it.
std::wstring WindowsPath(const std::string& path);
std::string Env(const char* name);

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // voltrix.exe on a virtual board with a 27C256 in its socket (or the
    // chip named), its contents kept in the test's folder.
    std::unique_ptr<WindowDriver> Start(const std::vector<std::wstring>& more = {},
                                        const std::wstring& chip = L"27C256");
    // The same with a code file of the bytes given, opened once the window
    // is up.
    std::unique_ptr<WindowDriver> StartWith(const std::vector<std::uint8_t>& image,
                                            const std::wstring& chip = L"27C256");

    std::string exe_;
    TempFolder folder_{"voltrix-window"};
};

inline constexpr const char* kTitle =
    "VOLTRIX-6 Eprom Programmer - KELVANE Research Inc. - www.kelvane.com";
// The title while StartWith's file is the code file.
inline const std::string kFileTitle = std::string("image.bin - ") + kTitle;
inline constexpr const char* kMatches = "Device Contents MATCHES with Buffer Contents";
inline constexpr const char* kDoesNotVerify = "Device Memory DOES NOT VERIFY with Buffer Contents";

// Runs the act (a click, a menu entry) and answers the questions of the
// command it starts with yes (or OK) until the command is over.
bool RunAnswering(const WindowDriver& w, const std::function<void()>& act);
// The same for a click on a command button.
bool RunCommand(const WindowDriver& w, const char* button);

// The page line of the code buffer at address, as the hex view shows it.
std::string PageLine(const WindowDriver& w, unsigned address);
std::string HexByte(unsigned value);

}  // namespace voltrix::test
