/*
 * Feeds 2000 generated port files to the port file reader and checks that the port fields agree
 * with each other after each one. PortFileFuzzer starts from a small set of seed files and applies
 * a few random edits. For each file the test writes it to the program folder, resets the state,
 * loads it and looks at the result. A file may end in only two ways: a found board with matching
 * port and valid model, or a port base still at zero.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hardware/board_registers.h"
#include "hardware_fixture.h"

namespace voltrix {
namespace {

// Files that start from real ones and get mangled: the reader has to come
// through every one of them without crashing, hanging or leaving the port
// fields inconsistent.
class PortFileFuzzer {
  public:
    // A fixed seed repeats the same run of files within one build, so the number in a failure
    // message is enough to find the file again.
    explicit PortFileFuzzer(std::uint32_t seed) : rng_(seed) {}

    std::string Next() {
        std::string file = Pick(kSeeds);
        // Gives 0 to 5 edits. With 0 the seed file goes through unchanged, so well-formed files
        // are exercised too.
        const int edits = Below(6);
        for (int i = 0; i < edits; ++i)
            Mutate(file);
        return file;
    }

  private:
    static inline const std::vector<std::string> kSeeds = {
        "[VOLTRIX5 SETUP]\r\nDATE = 10-13-2003 14:05:09\r\nIO_PORT = 378\r\nMODEL =  6 \r\n",
        "IO_PORT = 3BC\r\nMODEL = 5\r\n",
        "MODEL = 4\r\nIO_PORT = 278h\r\n",
        "IO_PORT = \r\nMODEL = \r\n",
        "",
    };
    // Pieces of number syntax and values on either side of the 16-bit limits, such as 32767 and
    // 32768. The NUL is built with a count because a string made from a plain literal would end at
    // it and be empty.
    static inline const std::vector<std::string> kFragments = {
        "IO_PORT = ", "MODEL = ",
        "\r\n",       "\n",
        "\r",         " ",
        "\t",         "-",
        "+",          ".",
        "e",          "E",
        "D",          "e-",
        "1e308",      "1e-400",
        "FFFF",       "10000",
        "-32768",     "32767",
        "32768",      "0.5",
        "-0.5",       "99999999999999999999999",
        "&H",         std::string(1, '\0'),
        "\xff",       "5.5.5",
        "..",         "e+",
        "  3 B C  ",
    };

    // Returns 0 to n - 1, so n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    const std::string& Pick(const std::vector<std::string>& list) {
        return list[static_cast<std::size_t>(Below(static_cast<int>(list.size())))];
    }
    std::size_t Position(const std::string& file) {
        // The end of the file counts as a position, so text can be appended and an empty file
        // still yields 0.
        return static_cast<std::size_t>(Below(static_cast<int>(file.size()) + 1));
    }

    void Mutate(std::string& file) {
        switch (Below(7)) {
            case 0:  // flip a byte
                // Position may return the size itself, which the remainder wraps to 0: in a
                // 10-byte file, 10 becomes 0. An empty file has to be skipped, since the remainder
                // would divide by zero.
                if (!file.empty())
                    file[Position(file) % file.size()] = static_cast<char>(Below(256));
                break;
            case 1:  // insert a fragment
                file.insert(Position(file), Pick(kFragments));
                break;
            case 2:  // insert random bytes
                for (int n = Below(16); n > 0; --n)
                    file.insert(Position(file), 1, static_cast<char>(Below(256)));
                break;
            case 3:  // a long run of digits or blanks
                // The run is up to 4999 characters long. The literal holds 18 characters, so the
                // index stops short of its closing NUL.
                file.insert(Position(file), static_cast<std::size_t>(Below(5000)),
                            "0123456789 \tABCDEF"[Below(18)]);
                break;
            case 4:  // repeat a piece
                if (!file.empty()) {
                    const std::size_t at = Position(file) % file.size();
                    // The substr call copies the piece before anything moves and stops at the end
                    // of the file if fewer characters remain.
                    file.insert(Position(file),
                                file.substr(at, static_cast<std::size_t>(Below(40))));
                }
                break;
            case 5:  // cut a piece
                if (!file.empty()) {
                    const std::size_t at = Position(file) % file.size();
                    file.erase(at, static_cast<std::size_t>(Below(20)));
                }
                break;
            default:  // a fresh key line with a random number
                // Widening to long long before subtracting keeps the result signed: the
                // generator's 0 becomes -2147483648 and its maximum 2147483647.
                file += std::string(Below(2) ? "IO_PORT = " : "MODEL = ") +
                        std::to_string(static_cast<long long>(rng_()) - 2147483648LL) + "\r\n";
                break;
        }
    }

    std::mt19937 rng_;
};

TEST(PortModelFileFuzzTest, ReaderSurvivesGeneratedFiles) {
    test::RecordingPort port;
    test::ProgramOn on(port);
    on.PrepareTables();
    State& s = on.program.s;
    BoardRegisters& board = on.program.regs.board;
    PortFileFuzzer fuzzer(20261218);
    for (int i = 0; i < 2000; ++i) {
        const std::string file = fuzzer.Next();
        on.WritePortFile(file);
        s.PortBase = 0;
        s.FoundPort = 0;
        s.HardwareModel = 0;
        // Brings the status and control addresses to 1 and 2 for base 0, so the sums below hold
        // even when the reader leaves the fields alone.
        on.program.regs.UpdatePortAddresses();
        on.program.portFile.LoadPortModelFile();
        const auto base = static_cast<std::uint16_t>(s.PortBase);
        // Both sides are compared as unsigned 16-bit values, so a base of FFFFh would wrap to 0
        // instead of failing on sign.
        ASSERT_EQ(static_cast<std::uint16_t>(board.StatusPort),
                  static_cast<std::uint16_t>(base + 1))
            << "file #" << i;
        ASSERT_EQ(static_cast<std::uint16_t>(board.ControlPort),
                  static_cast<std::uint16_t>(base + 2))
            << "file #" << i;
        // Either the file named a board that answered, or it counts as no
        // file and start-up searches.
        if (s.FoundPort != 0) {
            ASSERT_EQ(s.FoundPort, s.PortBase) << "file #" << i;
            ASSERT_TRUE(s.HardwareModel >= 4 && s.HardwareModel <= 6) << "file #" << i;
        } else {
            ASSERT_EQ(s.PortBase, 0) << "file #" << i;
        }
        // Both logs would otherwise grow through all 2000 rounds.
        port.log.clear();
        on.program.form.SystemLog.SetText("");
    }
}

}  // namespace
}  // namespace voltrix
