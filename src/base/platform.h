#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "base/clock_wait.h"

namespace voltrix {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// Calendar time as the program shows it; from the real clock, or the
// virtual one when the virtual board runs.
struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Everything outside the program: dialogs, time, settings, sound, help.
// The window and the command-line front end each implement it; tests use
// a scripted fake.
class Platform {
  public:
    virtual ~Platform() = default;

    // defaultButton counts from 1, as the desktop message box does.
    virtual MsgAnswer MessageBox(const std::string& text, const std::string& title,
                                 MsgButtons buttons, MsgIcon icon, int defaultButton) = 0;
    // An empty answer stands for both an empty entry and Cancel.
    virtual std::string InputBox(const std::string& prompt, const std::string& title) = 0;
    // Both return the chosen path, or "" when the dialog was cancelled.
    virtual std::string OpenFileDialog(const std::string& title, const std::string& filter) = 0;
    virtual std::string SaveFileDialog(const std::string& title, const std::string& filter) = 0;

    // Blocking pause of at least ms milliseconds.
    virtual void Sleep(int ms) = 0;
    // Monotonic time in nanoseconds from an arbitrary origin: the steady
    // clock, or the virtual board's clock when that board runs.
    virtual std::uint64_t MonotonicNs() {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    // Waits at least ns nanoseconds of MonotonicNs() time: spins for short
    // waits, sleeps for long ones. Where the clock is virtual, the wait
    // advances it instead.
    virtual void WaitNs(std::uint64_t ns) { WaitOnClock(*this, ns); }
    virtual DateTime Now() = 0;
    // The time of day and the short date in the user's own format.
    virtual std::string TimeOfDayText() = 0;
    virtual std::string ShortDateText() = 0;

    // Per-user settings store under the program's name.
    virtual std::optional<std::string> GetSetting(const std::string& section,
                                                  const std::string& key) = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key,
                             const std::string& value) = 0;

    // Starts playing a sound file and returns at once; a missing file plays
    // the system's default sound.
    virtual void PlaySound(const std::string& path) = 0;

    // Folder holding the program's executable (sounds, help, port/model file).
    virtual std::string ProgramDirectory() = 0;
    // Folder of the port/model file: the program's folder, unless the front
    // end keeps it elsewhere (the virtual board keeps its own, so that trying
    // the program on it never changes what a real board's start-up reads).
    virtual std::string PortModelFolder() { return ProgramDirectory(); }

    // Opens the help viewer at its contents (search == false) or at its
    // search field. Returns false with error filled when it cannot.
    virtual bool ShowHelp(const std::string& helpFile, bool search, std::string& error) = 0;
    // Starts a system-information tool; false when none is available.
    virtual bool LaunchSystemInfo() = 0;

    // Lets the window repaint the indicators, progress bar and log during a
    // long operation. Cheap to call often: the window limits its own rate.
    virtual void Refresh() = 0;
};

}  // namespace voltrix
