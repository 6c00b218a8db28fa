#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program.h"
#include "support/fake_platform.h"
#include "support/log_lines.h"
#include "support/recording_port.h"
#include "support/temp_folder.h"

namespace voltrix::test {

// A program after start-up on the fake platform and a recording port, with
// the start-up's own sounds, boxes and dialogs forgotten so a test sees only
// what its actions produce.
struct StartedProgram {
    StartedProgram() : program(platform, port) {
        program.Start();
        platform.sounds.clear();
        platform.messageBoxes.clear();
        platform.dialogTitles.clear();
        platform.dialogFilters.clear();
    }

    // The messages logged so far, without their time stamps.
    std::vector<std::string> LogLines() const {
        return LogMessagesOf(program.form.SystemLog.Text());
    }
    void ClearLog() { program.form.SystemLog.SetText(""); }

    // Selects the list entry whose text, without padding, is name.
    void Select(const std::string& name) {
        const auto& list = program.form.Device.List;
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string entry = list[i];
            entry.erase(entry.find_last_not_of(' ') + 1);
            if (entry == name) {
                program.form.Device.SetListIndex(static_cast<int>(i));
                return;
            }
        }
        ADD_FAILURE() << "no list entry " << name;
    }

    FakePlatform platform;
    RecordingPort port;
    Program program;
};

// Runs a test in a fresh, empty working directory and removes it afterwards.
class TempWorkingDirectory {
  public:
    TempWorkingDirectory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.path());
    }
    ~TempWorkingDirectory() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    TempWorkingDirectory(const TempWorkingDirectory&) = delete;
    TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

  private:
    std::filesystem::path previous_;
    TempFolder folder_;
};

}  // namespace voltrix::test
