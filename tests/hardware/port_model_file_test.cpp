#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "hardware_fixture.h"
#include "sim/virtual_board.h"

namespace voltrix {
namespace {

constexpr const char* kNoSearch = "NO HARDWARE FOUND !!!";  // start-up's own text
constexpr const char* kSearched = "NO HARDWARE FOUND";      // the search's text

// A literal with its embedded NUL bytes.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

struct FileCase {
    const char* name;
    std::string file;
    std::int16_t port;
    std::int16_t model;
    std::int16_t foundPort;
    const char* label;
    bool rewritten;
};

// Start-up with each file on a PC where only the board the file names
// answers (when it names a model), so a search that runs finds nothing and
// leaves its own label text behind.
const FileCase kFiles[] = {
    {"valid, port first", "[VOLTRIX5 SETUP]\r\nDATE = 1\r\nIO_PORT = 3BC\r\nMODEL =  5 \r\n", 0x3BC,
     5, 0x3BC, "MODEL 5 - PC port 3BCh", true},
    {"valid, model first", "MODEL = 5\r\nIO_PORT = 3BC\r\n", 0x3BC, 5, 0x3BC,
     "MODEL 5 - PC port 3BCh", true},
    {"written by a model-4 report", "IO_PORT = 378\r\nMODEL =  4 \r\n", 0x378, 4, 0x378,
     "MODEL 4 - PC port 378h", true},
    {"port only", "IO_PORT = 278\r\n", 0x278, 0, 0, kNoSearch, false},
    {"lower-case key", "io_port = 378\r\nMODEL = 5\r\n", 0, 0, 0, kSearched, false},
    {"model 0", "IO_PORT = 378\r\nMODEL = 0\r\n", 0x378, 0, 0x378, kNoSearch, false},
    {"278h suffix", "IO_PORT = 278h\r\nMODEL = 6\r\n", 0x278, 6, 0x278, "MODEL 6 - PC port 278h",
     true},
    {"repeated key", "IO_PORT = 378\r\nMODEL = 5\r\nIO_PORT = 278\r\n", 0x278, 5, 0, kNoSearch,
     false},
    {"blanks inside the numbers", "IO_PORT = 3 7 8\r\nMODEL = \t5\r\n", 0x378, 5, 0x378,
     "MODEL 5 - PC port 378h", true},
    {"LF line ends", "IO_PORT = 378\nMODEL = 6\n", 0x378, 6, 0x378, "MODEL 6 - PC port 378h", true},
    {"port of no digits reads 0", "IO_PORT = xyz\r\nMODEL = 5\r\n", 0, 0, 0, kSearched, false},
    {"five-digit port is absent", "IO_PORT = 12345\r\nMODEL = 5\r\n", 0, 0, 0, kSearched, false},
    {"model beyond 16 bits is absent", "IO_PORT = 378\r\nMODEL = 40000\r\n", 0x378, 0, 0, kNoSearch,
     false},
    {"negative model", "IO_PORT = 378\r\nMODEL = -5\r\n", 0x378, -5, 0x378, kNoSearch, false},
    {"model rounds half to even", "IO_PORT = 378\r\nMODEL = 4.5\r\n", 0x378, 4, 0x378,
     "MODEL 4 - PC port 378h", true},
    {"model 5.5 rounds up", "IO_PORT = 378\r\nMODEL = 5.5\r\n", 0x378, 6, 0x378,
     "MODEL 6 - PC port 378h", true},
    {"binary bytes", Bytes("\0\xff\x01IO_PORT = 378\r\nIO_PORT = 3BC\0zz\r\nMODEL = 6\x80"), 0x3BC,
     6, 0x3BC, "MODEL 6 - PC port 3BCh", true},
};

TEST(PortModelFileTest, StartUpTakesPortAndModelFromTheFile) {
    for (const auto& c : kFiles) {
        const bool boardNamed = c.foundPort > 0 && c.model >= 4 && c.model <= 6;
        test::RecordingPort nothing;
        std::unique_ptr<sim::VirtualBoard> board;
        if (boardNamed)
            board = std::make_unique<sim::VirtualBoard>(c.model,
                                                        static_cast<std::uint16_t>(c.foundPort));
        PortIo& port = board ? static_cast<PortIo&>(*board) : nothing;
        test::ProgramOn on(port);
        on.WritePortFile(c.file);
        on.Start();
        const State& s = on.program.s;
        EXPECT_EQ(s.PortBase, c.port) << c.name;
        EXPECT_EQ(s.HardwareModel, c.model) << c.name;
        EXPECT_EQ(s.FoundPort, c.foundPort) << c.name;
        EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, c.label) << c.name;
        const bool rewritten = on.ReadPortFile() != c.file;
        EXPECT_EQ(rewritten, c.rewritten) << c.name;
        if (c.foundPort > 0) {
            EXPECT_EQ(on.program.form.Ready_label.ForeColor, kWhite) << c.name;
            EXPECT_EQ(s.Reg3Value, 0xC4) << c.name << ": board reset";
        }
    }
}

TEST(PortModelFileTest, FoundPortTicksItsOption) {
    test::RecordingPort port;
    test::ProgramOn on(port);
    on.WritePortFile("IO_PORT = 378\r\nMODEL = 0\r\n");
    on.Start();
    EXPECT_TRUE(on.program.form.LPTSelection[0].Value);
    EXPECT_EQ(on.program.form.PortSelected.Text(), "378h");
}

TEST(PortModelFileTest, LongLinesAndHugeNumbers) {
    sim::VirtualBoard board(5, 0x3BC);
    test::ProgramOn on(board);
    std::string file = "IO_PORT = " + std::string(1 << 20, ' ') + "3BC\r\n";
    file += "MODEL = " + std::string(5000, '9') + "\r\n";  // beyond 16 bits: absent
    file += "MODEL = 0000000000000000000000000000000000000000000000000000000000000000000005\r\n";
    file += std::string(3 << 20, 'x') + "\r\n";
    on.WritePortFile(file);
    on.program.regs.InitRegisterMaps();
    on.program.portFile.LoadPortModelFile();
    EXPECT_EQ(on.program.s.PortBase, 0x3BC);
    EXPECT_EQ(on.program.s.HardwareModel, 5);
    EXPECT_EQ(on.program.s.FoundPort, 0x3BC);
}

TEST(PortModelFileTest, PortsAtTheTopOfTheRangeDoNotOverflow) {
    test::RecordingPort port;
    test::ProgramOn on(port);
    on.WritePortFile("IO_PORT = FFFF\r\nMODEL = 5\r\n");
    on.program.regs.InitRegisterMaps();
    on.program.portFile.LoadPortModelFile();
    // FFFFh is held as -1: "0 or less", so nothing is reported found.
    EXPECT_EQ(on.program.s.PortBase, -1);
    EXPECT_EQ(on.program.s.StatusPort, 0);
    EXPECT_EQ(on.program.form.Ready_label.ForeColor, kGrayText);
}

TEST(PortModelFileTest, MissingFileChangesNothing) {
    test::RecordingPort port;
    test::ProgramOn on(port);
    on.program.s.PortBase = 0;
    on.program.portFile.LoadPortModelFile();
    EXPECT_EQ(on.program.s.PortBase, 0);
    EXPECT_TRUE(on.LogLines().empty());
    EXPECT_TRUE(port.log.empty());
}

TEST(PortModelFileTest, UnwritableFolderIsLoggedAndTheBoardStillReported) {
    sim::VirtualBoard board(6, 0x3BC);
    test::ProgramOn on(board);
    // A regular file where the folder should be: nothing can be created in it.
    on.platform.programDirectory = (on.folder.path() / "not-a-folder").string();
    { std::ofstream(on.platform.programDirectory) << "x"; }
    on.PrepareTables();
    on.program.detector.TestHardware_button_Click();

    EXPECT_EQ(on.program.s.HardwareModel, 6);
    EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, "MODEL 6 - PC port 3BCh");
    int failures = 0;
    for (const auto& line : on.LogLines())
        if (line.find("voltrix6.ini could not be written") != std::string::npos)
            ++failures;
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(board.Latch(3), 0xC4) << "board reset after the report";
}

TEST(PortModelFileTest, SavedFileReadsBack) {
    sim::VirtualBoard board(4, 0x278);
    test::ProgramOn first(board);
    first.PrepareTables();
    first.program.detector.TestHardware_button_Click();
    const std::string saved = first.ReadPortFile();
    EXPECT_EQ(saved,
              "[VOLTRIX5 SETUP]\r\nDATE = 12-18-2026 15:07:41\r\nIO_PORT = 278\r\n"
              "MODEL =  4 \r\n");

    test::ProgramOn second(board);
    second.WritePortFile(saved);
    second.Start();
    EXPECT_EQ(second.program.s.PortBase, 0x278);
    EXPECT_EQ(second.program.s.HardwareModel, 4);
    EXPECT_EQ(second.program.form.VoltrixHardwareFound.Caption, "MODEL 4 - PC port 278h");
}

struct StaleCase {
    const char* name;
    int boardModel;  // 0: no board on any port
    std::uint16_t boardBase;
    const char* label;      // what the search leaves
    const char* savedPort;  // the port the file names afterwards
};

// The file names a model-6 board at 378h; the PC has something else.
const StaleCase kStale[] = {
    {"board moved to another port", 6, 0x278, "MODEL 6 - PC port 278h", "IO_PORT = 278"},
    {"another model on the port", 5, 0x378, "MODEL 5 - PC port 378h", "IO_PORT = 378"},
    {"no board at all", 0, 0x378, kSearched, "IO_PORT = 378"},
};

TEST(PortModelFileTest, AFileNamingABoardThatDoesNotAnswerStartsASearch) {
    for (const StaleCase& c : kStale) {
        SCOPED_TRACE(c.name);
        test::RecordingPort nothing;
        sim::VirtualBoard board(c.boardModel > 0 ? c.boardModel : 6, c.boardBase);
        PortIo& port = c.boardModel > 0 ? static_cast<PortIo&>(board) : nothing;
        test::ProgramOn on(port);
        on.WritePortFile("IO_PORT = 378\r\nMODEL =  6 \r\n");
        on.Start();

        EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, c.label);
        EXPECT_EQ(on.program.s.HardwareModel, c.boardModel);
        EXPECT_EQ(on.program.s.FoundPort, c.boardModel > 0 ? c.boardBase : 0);
        const auto lines = on.LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "Port/model file " + on.program.portFile.FilePath() +
                                " names VOLTRIX-6 at Port 378, but it does not answer there - "
                                "searching the LPT ports"),
                  lines.end());
        EXPECT_NE(on.ReadPortFile().find(c.savedPort), std::string::npos) << on.ReadPortFile();
    }
}

}  // namespace
}  // namespace voltrix
