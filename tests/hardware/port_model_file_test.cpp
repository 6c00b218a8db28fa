/*
 * Covers reading, judging and writing the file that remembers the LPT port and board model. Most
 * tests put a file in the program folder, run start-up or the loader alone, and compare state,
 * caption, log notice and the file afterwards. A file is used only if it names one valid port and
 * one valid model and that board answers; otherwise a search runs at start-up, and a board it
 * finds is saved. The loader is called on its own where a later search would hide what it left
 * behind. The last tests cover saving: failure, round trip, unchanged files and boards that moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/number_text.h"
#include "hardware/board_registers.h"
#include "hardware_fixture.h"
#include "sim/virtual_board.h"

namespace voltrix {
namespace {

constexpr const char* kNoSearch = "NO HARDWARE FOUND !!!";  // start-up's own text
constexpr const char* kSearched = "NO HARDWARE FOUND";      // the search's text

// A literal with its embedded NUL bytes.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, so N - 1 keeps the content whole. Building from the
    // pointer alone would stop at the first NUL, and the binary case starts with one.
    return std::string(text, N - 1);
}

// One start-up run: the file and board it begins with, then the results expected. The board may
// deliberately disagree with the file, which shows whether a result came from the file or from the
// search.
struct FileCase {
    const char* name;
    std::string file;
    int boardModel;  // the board on the PC; 0: none anywhere
    std::uint16_t boardBase;
    // Expected PortBase after start-up. With no board on the PC it is 0x378, whatever port the
    // file named, while model and foundPort stay 0.
    std::int16_t port;
    std::int16_t model;
    std::int16_t foundPort;
    // The exact caption: either the board and its port, or the text the search leaves when it
    // finds nothing.
    const char* label;
    // True where the file was rejected and a search then found a board. A rejected file with no
    // board to replace it stays as it was.
    bool rewritten;
    const char* notice;  // a log line naming the file holds this; "" = no such line
};

// Start-up with each file. A file that names a board is used as it stands
// (and not rewritten: nothing changed); any other file is no file, so the
// search runs, and a board it finds is written into the file.
const FileCase kFiles[] = {
    {"valid, port first", "[VOLTRIX5 SETUP]\r\nDATE = 1\r\nIO_PORT = 3BC\r\nMODEL =  5 \r\n", 5,
     0x3BC, 0x3BC, 5, 0x3BC, "MODEL 5 - PC port 3BCh", false, ""},
    {"valid, model first", "MODEL = 5\r\nIO_PORT = 3BC\r\n", 5, 0x3BC, 0x3BC, 5, 0x3BC,
     "MODEL 5 - PC port 3BCh", false, ""},
    {"written by a model-4 report", "IO_PORT = 378\r\nMODEL =  4 \r\n", 4, 0x378, 0x378, 4, 0x378,
     "MODEL 4 - PC port 378h", false, ""},
    {"278h suffix", "IO_PORT = 278h\r\nMODEL = 6\r\n", 6, 0x278, 0x278, 6, 0x278,
     "MODEL 6 - PC port 278h", false, ""},
    {"blanks inside the numbers", "IO_PORT = 3 7 8\r\nMODEL = \t5\r\n", 5, 0x378, 0x378, 5, 0x378,
     "MODEL 5 - PC port 378h", false, ""},
    {"LF line ends", "IO_PORT = 378\nMODEL = 6\n", 6, 0x378, 0x378, 6, 0x378,
     "MODEL 6 - PC port 378h", false, ""},
    {"model rounds half to even", "IO_PORT = 378\r\nMODEL = 4.5\r\n", 4, 0x378, 0x378, 4, 0x378,
     "MODEL 4 - PC port 378h", false, ""},
    {"model 5.5 rounds up", "IO_PORT = 378\r\nMODEL = 5.5\r\n", 6, 0x378, 0x378, 6, 0x378,
     "MODEL 6 - PC port 378h", false, ""},
    {"port only, no board anywhere", "IO_PORT = 278\r\n", 0, 0x378, 0, 0, 0, kSearched, false,
     "has no MODEL line - searching the LPT ports"},
    {"port only", "IO_PORT = 278\r\n", 6, 0x278, 0x278, 6, 0x278, "MODEL 6 - PC port 278h", true,
     "has no MODEL line"},
    {"lower-case key", "io_port = 378\r\nMODEL = 5\r\n", 5, 0x378, 0x378, 5, 0x378,
     "MODEL 5 - PC port 378h", true, "has no IO_PORT line"},
    {"model 0", "IO_PORT = 378\r\nMODEL = 0\r\n", 6, 0x378, 0x378, 6, 0x378,
     "MODEL 6 - PC port 378h", true, "names model \"0\", which is no VOLTRIX model (4, 5 or 6)"},
    {"model 7", "IO_PORT = 378\r\nMODEL = 7\r\n", 0, 0x378, 0, 0, 0, kSearched, false,
     "names model \"7\", which is no VOLTRIX model"},
    {"negative model", "IO_PORT = 378\r\nMODEL = -6\r\n", 6, 0x3BC, 0x3BC, 6, 0x3BC,
     "MODEL 6 - PC port 3BCh", true, "names model \"-6\""},
    {"model beyond 16 bits", "IO_PORT = 378\r\nMODEL = 40000\r\n", 6, 0x378, 0x378, 6, 0x378,
     "MODEL 6 - PC port 378h", true, "names model \"40000\""},
    {"repeated key", "IO_PORT = 378\r\nMODEL = 5\r\nIO_PORT = 278\r\n", 5, 0x378, 0x378, 5, 0x378,
     "MODEL 5 - PC port 378h", true, "has 2 IO_PORT lines"},
    {"port of no digits reads 0", "IO_PORT = xyz\r\nMODEL = 5\r\n", 5, 0x378, 0x378, 5, 0x378,
     "MODEL 5 - PC port 378h", true, "names port \"xyz\", which is no LPT port address"},
    {"port 8000h", "IO_PORT = 8000\r\nMODEL = 6\r\n", 6, 0x378, 0x378, 6, 0x378,
     "MODEL 6 - PC port 378h", true,
     "names port \"8000\", which is no LPT port address (1 to 7FFF)"},
    {"five-digit port", "IO_PORT = 12345\r\nMODEL = 5\r\n", 0, 0x378, 0, 0, 0, kSearched, false,
     "names port \"12345\""},
    // The first port line does not start with its key.
    {"binary bytes", Bytes("\0\xff\x01IO_PORT = 378\r\nIO_PORT = 3BC\0zz\r\nMODEL = 6\x80"), 6,
     0x3BC, 0x3BC, 6, 0x3BC, "MODEL 6 - PC port 3BCh", false, ""},
};

// Some rows need working out. Models are rounded half to even, so 4.5 gives 4 and 5.5 gives 6.
// Blanks inside a number are dropped, so "3 7 8" is 378. In the row with model -6 the file says
// 378 but the board sits at 3BC, so ending on 3BC proves that the search ran.
TEST(PortModelFileTest, StartUpTakesPortAndModelFromTheFile) {
    for (const auto& c : kFiles) {
        SCOPED_TRACE(c.name);
        test::RecordingPort nothing;
        // Stays null when the case has no board. Both ports are declared ahead of the program,
        // which holds on to one of them, and so outlive it.
        std::unique_ptr<sim::VirtualBoard> board;
        if (c.boardModel > 0)
            board = std::make_unique<sim::VirtualBoard>(c.boardModel, c.boardBase);
        // The cast gives both arms the common type PortIo; a VirtualBoard and a RecordingPort
        // could not be mixed in one conditional without it.
        PortIo& port = board ? static_cast<PortIo&>(*board) : nothing;
        test::ProgramOn on(port);
        // The file has to exist before Start, as start-up is what reads it.
        on.WritePortFile(c.file);
        on.Start();
        const State& s = on.program.s;
        const BoardRegisters& record = on.program.regs.board;
        EXPECT_EQ(s.PortBase, c.port);
        EXPECT_EQ(s.HardwareModel, c.model);
        EXPECT_EQ(s.FoundPort, c.foundPort);
        EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, c.label);
        const std::string after = on.ReadPortFile();
        // Compares the whole text, so even a rewrite that changed nothing but the date line would
        // count.
        EXPECT_EQ(after != c.file, c.rewritten) << after;
        if (c.rewritten) {
            // The expected text comes from the board on the PC, not from the file, since the
            // search result is what gets saved.
            EXPECT_NE(after.find("IO_PORT = " + HexText(c.boardBase) +
                                 "\r\nMODEL =  " + std::to_string(c.boardModel) + " \r\n"),
                      std::string::npos)
                << after;
        }
        const std::string notice = std::string("Port/model file ") + on.PortFilePath().string();
        const auto lines = on.LogLines();
        // Looks for a line that begins with the file's own path; text further along a line does
        // not count.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(notice, 0) == 0;
        });
        if (*c.notice == '\0') {
            // The message is evaluated only if the check fails, and then line points at a real
            // entry. On success line is the end and must not be dereferenced.
            EXPECT_EQ(line, lines.end()) << *line;
        } else {
            // This must stop the test when no line was found, because the next check dereferences
            // the iterator.
            ASSERT_NE(line, lines.end());
            EXPECT_NE(line->find(c.notice), std::string::npos) << *line;
        }
        if (c.foundPort > 0) {
            // White and a register 3 value of 0xC4 are also what a search leaves, so a board taken
            // from the file gets the same report and reset.
            EXPECT_EQ(on.program.form.Ready_label.ForeColor, kWhite);
            EXPECT_EQ(record.Reg3Value, 0xC4) << "board reset";
        }
    }
}

TEST(PortModelFileTest, FoundPortTicksItsOption) {
    sim::VirtualBoard board(5, 0x278);
    test::ProgramOn on(board);
    on.WritePortFile("IO_PORT = 278\r\nMODEL = 5\r\n");
    on.Start();
    // Option 1 stands for 278, so a port read from the file has to reach the option buttons as
    // well as the state.
    EXPECT_TRUE(on.program.form.LPTSelection[1].Value);
    EXPECT_EQ(on.program.form.PortSelected.Text(), "278h");
}

TEST(PortModelFileTest, LongLinesAndHugeNumbers) {
    sim::VirtualBoard board(5, 0x3BC);
    test::ProgramOn on(board);
    // A megabyte of blanks stands between the key and its value, and a three-megabyte line follows
    // further down, so no fixed line length would be enough to read this file.
    std::string file = "IO_PORT = " + std::string(1 << 20, ' ') + "3BC\r\n";
    file += "MODEL = " + std::string(5000, '9') + "\r\n";  // beyond 16 bits: absent
    // Leading zeros do not count towards the size: on its own this line would name model 5,
    // matching the board. The file is turned down because there are two MODEL lines.
    file += "MODEL = 0000000000000000000000000000000000000000000000000000000000000000000005\r\n";
    file += std::string(3 << 20, 'x') + "\r\n";
    on.WritePortFile(file);
    on.program.regs.InitRegisterMaps();
    // Called directly and not through Start, whose search would find the board at 3BC and
    // overwrite the zeros checked below.
    on.program.portFile.LoadPortModelFile();
    // Two model lines: no board named, and the notice stays one short line.
    EXPECT_EQ(on.program.s.PortBase, 0);
    EXPECT_EQ(on.program.s.FoundPort, 0);
    const std::string& notice = on.program.portFile.StaleNotice();
    EXPECT_NE(notice.find("has 2 MODEL lines"), std::string::npos) << notice;
    // The limit fails if the 5000-digit value is quoted in the notice.
    EXPECT_LT(notice.size(), 300u);
}

TEST(PortModelFileTest, PortsAtTheTopOfTheRangeDoNotOverflow) {
    test::RecordingPort port;
    test::ProgramOn on(port);
    on.WritePortFile("IO_PORT = FFFF\r\nMODEL = 5\r\n");
    // Only the register maps are set up, so the port fields keep the values they were built with
    // until the loader runs.
    on.program.regs.InitRegisterMaps();
    on.program.portFile.LoadPortModelFile();
    // FFFFh is held as -1: no port address, so the file names no board.
    EXPECT_EQ(on.program.s.PortBase, 0);
    EXPECT_EQ(on.program.regs.board.StatusPort, 0) << "the port fields left alone";
    EXPECT_EQ(on.program.form.Ready_label.ForeColor, kGrayText);
    EXPECT_NE(on.program.portFile.StaleNotice().find("names port \"FFFF\""), std::string::npos)
        << on.program.portFile.StaleNotice();
}

TEST(PortModelFileTest, MissingFileChangesNothing) {
    test::RecordingPort port;
    test::ProgramOn on(port);
    on.program.s.PortBase = 0;
    // With no file there is nothing to complain about: the loader logs no line and does not touch
    // the port.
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
    // The folder was changed after the program was built but before the first save, so the path in
    // use is the one that fails.
    on.PrepareTables();
    on.program.hardwarePanel.TestHardware_button_Click();

    // Saving is the last thing that may go wrong with a found board; the model and caption have to
    // be right all the same.
    EXPECT_EQ(on.program.s.HardwareModel, 6);
    EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, "MODEL 6 - PC port 3BCh");
    int failures = 0;
    for (const auto& line : on.LogLines())
        if (line.find("voltrix6.ini could not be written") != std::string::npos)
            ++failures;
    // Exactly one line: the failure is reported, and it is reported once.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(board.Latch(3), 0xC4) << "board reset after the report";
}

TEST(PortModelFileTest, SavedFileReadsBack) {
    sim::VirtualBoard board(4, 0x278);
    // Both programs use the same board, but each has a temporary folder of its own, so the saved
    // text has to be carried over by hand below.
    test::ProgramOn first(board);
    first.PrepareTables();
    first.program.hardwarePanel.TestHardware_button_Click();
    const std::string saved = first.ReadPortFile();
    // The text is checked before it is reused, so a fault in writing is not mistaken for one in
    // reading.
    EXPECT_EQ(saved,
              "[VOLTRIX5 SETUP]\r\nDATE = 12-18-2026 15:07:41\r\nIO_PORT = 278\r\n"
              "MODEL =  4 \r\n");

    test::ProgramOn second(board);
    second.WritePortFile(saved);
    second.Start();
    // These values alone could also come from a search. The round trip adds that the program's own
    // output, with its header and extra blanks, gives a start-up that ends on the right board.
    EXPECT_EQ(second.program.s.PortBase, 0x278);
    EXPECT_EQ(second.program.s.HardwareModel, 4);
    EXPECT_EQ(second.program.form.VoltrixHardwareFound.Caption, "MODEL 4 - PC port 278h");
}

// A file that already names the board found is left as it is, date and
// all; one naming another board is replaced.
TEST(PortModelFileTest, WrittenOnlyWhenPortOrModelChanged) {
    sim::VirtualBoard board(6, 0x3BC);
    struct Case {
        const char* name;
        std::string file;
        bool rewritten;
    };
    // The date reads "old", which a real save would not produce. If the file were written again
    // for the same board, that word would be gone and the comparison would show it.
    const Case cases[] = {
        {"same board", "[VOLTRIX5 SETUP]\r\nDATE = old\r\nIO_PORT = 3BC\r\nMODEL =  6 \r\n", false},
        {"another port", "[VOLTRIX5 SETUP]\r\nDATE = old\r\nIO_PORT = 378\r\nMODEL =  6 \r\n",
         true},
        {"another model", "[VOLTRIX5 SETUP]\r\nDATE = old\r\nIO_PORT = 3BC\r\nMODEL =  5 \r\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramOn on(board);
        on.WritePortFile(c.file);
        // Start is not used here; the button search is the step whose saving is under test, and it
        // needs the tables.
        on.PrepareTables();
        on.program.hardwarePanel.TestHardware_button_Click();
        EXPECT_EQ(on.ReadPortFile() != c.file, c.rewritten) << on.ReadPortFile();
        // True in all three cases, whether the file was left alone or replaced: afterwards it
        // names the board that is really there.
        EXPECT_NE(on.ReadPortFile().find("IO_PORT = 3BC\r\nMODEL =  6 \r\n"), std::string::npos);
    }
}

struct StaleCase {
    const char* name;
    int boardModel;  // 0: no board on any port
    std::uint16_t boardBase;
    const char* label;      // what the search leaves
    // In the case with no board this is still the old 378, as a search that finds nothing leaves
    // the file alone.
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
        // A VirtualBoard is built in every case and needs a model number, so 6 fills in when there
        // should be none. That board stays unconnected, because the next line hands the program
        // the empty port instead.
        sim::VirtualBoard board(c.boardModel > 0 ? c.boardModel : 6, c.boardBase);
        PortIo& port = c.boardModel > 0 ? static_cast<PortIo&>(board) : nothing;
        test::ProgramOn on(port);
        // A well-formed file, the same in each case, so it can only be turned down because the
        // board it names fails to answer.
        on.WritePortFile("IO_PORT = 378\r\nMODEL =  6 \r\n");
        on.Start();

        EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, c.label);
        EXPECT_EQ(on.program.s.HardwareModel, c.boardModel);
        // FoundPort must come from the search; a leftover 0x378 in the first and last cases would
        // mean the file had been believed.
        EXPECT_EQ(on.program.s.FoundPort, c.boardModel > 0 ? c.boardBase : 0);
        const auto lines = on.LogLines();
        // The whole line is matched, so it has to give the model and port the file named, not
        // those the search found afterwards.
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
