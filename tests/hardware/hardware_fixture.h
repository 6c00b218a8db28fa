#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program.h"
#include "base/selection_state.h"
#include "hardware/ports/unconnected_port.h"
#include "support/fake_platform.h"
#include "support/log_lines.h"
#include "support/recording_port.h"
#include "support/temp_folder.h"

namespace voltrix::test {

// A PC with three parallel ports and nothing attached to any of them.
class EmptyPorts : public PortIo {
  public:
    void Out(std::uint16_t, std::uint8_t) override {}
    std::uint8_t In(std::uint16_t) override { return ports::kUnconnectedStatus; }
};

// A program wired to the port a test hands in, on the fake platform, with
// its program folder in a fresh temporary directory. The program is not
// started; Start() runs the real start-up.
class ProgramOn {
  public:
    explicit ProgramOn(PortIo& port) : program(platform, port) {
        platform.programDirectory = folder.path().string();
    }

    void Start() {
        program.Start();
        platform.sleeps.clear();
    }

    // The tables and register maps start-up builds, without start-up itself.
    void PrepareTables() {
        program.regs.InitRegisterMaps();
        program.reader.BuildDecodingTables();
        for (int n = 0; n < 256; ++n) {
            program.selection.MidAddressMap[static_cast<std::size_t>(n)] =
                static_cast<std::int16_t>(n);
            program.selection.HighAddressMap[static_cast<std::size_t>(n)] =
                static_cast<std::int16_t>(n);
        }
        program.regs.board.PageSize = 256;
        program.regs.board.BankSize = 65536;
        program.selection.SettleFactor = 5;
    }

    // Makes model current on port base, as a found board would be.
    void UseBoard(int model, std::int16_t base) {
        PrepareTables();
        program.s.HardwareModel = static_cast<std::int16_t>(model);
        program.s.PortBase = base;
        program.regs.SelectRegisterMap();
    }

    // Logged messages without their time stamps.
    std::vector<std::string> LogLines() const {
        return LogMessagesOf(program.form.SystemLog.Text());
    }

    std::filesystem::path PortFilePath() const { return folder.path() / "voltrix6.ini"; }

    void WritePortFile(const std::string& bytes) const {
        std::ofstream out(PortFilePath(), std::ios::binary);
        out << bytes;
    }

    std::string ReadPortFile() const {
        std::ifstream in(PortFilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A program folder of its own, so a found board's voltrix6.ini never
    // lands in the build tree or leaks from one test into the next.
    TempFolder folder;
    FakePlatform platform;
    Program program;
};

}  // namespace voltrix::test
