#include "front/board_choice.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "front/board_option.h"
#include "sim/virtual_board.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

TEST(BoardOption, ParsesEveryKindOfBoard) {
    using Kind = BoardOption::Kind;
    struct Case {
        const char* text;
        Kind kind;
        std::vector<VirtualBoardOption> boards;
        std::string device;
    };
    const Case cases[] = {
        {"", Kind::kAuto, {}, ""},
        {"auto", Kind::kAuto, {}, ""},
        {" NONE ", Kind::kNone, {}, ""},
        {"direct", Kind::kDirect, {}, ""},
        {"ppdev", Kind::kPpdev, {}, ""},
        {"ppdev:/dev/parport1", Kind::kPpdev, {}, "/dev/parport1"},
        {"ppdev:parport2", Kind::kPpdev, {}, "/dev/parport2"},
        {"ppdev:0", Kind::kPpdev, {}, "/dev/parport0"},
        {"virtual", Kind::kVirtual, {{6, 0x378}}, ""},
        {"virtual:4", Kind::kVirtual, {{4, 0x378}}, ""},
        {"virtual@278", Kind::kVirtual, {{6, 0x278}}, ""},
        {"Virtual:5@3BC", Kind::kVirtual, {{5, 0x3BC}}, ""},
        {"virtual:5@3bch", Kind::kVirtual, {{5, 0x3BC}}, ""},
        {"virtual:4@0x278", Kind::kVirtual, {{4, 0x278}}, ""},
        {"virtual:5@278+virtual:6@3BC", Kind::kVirtual, {{5, 0x278}, {6, 0x3BC}}, ""},
    };
    for (const auto& c : cases) {
        BoardOption parsed;
        std::string error;
        ASSERT_TRUE(ParseBoardOption(c.text, parsed, error)) << c.text << ": " << error;
        EXPECT_EQ(parsed.kind, c.kind) << c.text;
        EXPECT_EQ(parsed.boards, c.boards) << c.text;
        EXPECT_EQ(parsed.device, c.device) << c.text;
    }
}

TEST(BoardOption, RejectsBadSpecsWithAReason) {
    const char* bad[] = {"virtual:7",
                         "virtual:5@300",
                         "virtual:6@0x278h",
                         "virtual@",
                         "virtual:5@278+virtual:6@278",
                         "virtual+virtual@278+virtual@3BC",
                         "ppdev:",
                         "serial",
                         "virtual:5+ppdev"};
    for (const char* text : bad) {
        BoardOption parsed;
        std::string error;
        EXPECT_FALSE(ParseBoardOption(text, parsed, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

BoardOptions Options(std::string boardText, std::string socketFile = "", std::string chip = "",
                     std::vector<std::string> faults = {}, std::string traceFile = "") {
    BoardOptions options;
    options.boardText = std::move(boardText);
    options.socketFile = std::move(socketFile);
    options.chip = std::move(chip);
    options.faults = std::move(faults);
    options.traceFile = std::move(traceFile);
    return options;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenBoard, EmptySpecTakesTheSetting) {
    std::string error;
    auto session = OpenBoard(BoardOptions{}, "virtual:4@3BC", error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->description, "virtual board model 4 at 3BCh");
    EXPECT_NE(session->virtualClock, nullptr);
    EXPECT_FALSE(OpenBoard(BoardOptions{}, "bogus", error));
    EXPECT_NE(error.find("board setting"), std::string::npos) << error;
}

TEST(OpenBoard, NoneFindsNothingAndSaysWhy) {
    std::string error;
    auto session = OpenBoard(Options("none"), error);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->port->In(0x379), 0x7F);
    EXPECT_FALSE(session->port->AccessProblem().empty());
    EXPECT_EQ(session->virtualClock, nullptr);
}

TEST(OpenBoard, UnknownChipOrFaultIsRefused) {
    std::string error;
    EXPECT_FALSE(OpenBoard(Options("virtual", "", "27C999"), error));
    EXPECT_NE(error.find("27C999"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(OpenBoard(Options("virtual", "", "testmem", {"stuck"}), error));
    EXPECT_NE(error.find("stuck"), std::string::npos) << error;
}

TEST(OpenBoard, VirtualBoardKeepsTheSocketFileAndWritesTheTrace) {
    test::TempFolder folder;
    const std::string socket = folder.Path("chip.bin");
    const std::string trace = folder.Path("socket.vcd");
    {
        std::string error;
        auto session = OpenBoard(Options("virtual:6", socket, "testmem", {}, trace), error);
        ASSERT_TRUE(session) << error;
        auto* board = dynamic_cast<sim::VirtualBoard*>(session->port.get());
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->Chip(), nullptr);
        EXPECT_EQ(board->Chip()->Contents()[0], 0xFF) << "a missing socket file is an erased chip";
        board->Chip()->Contents()[0] = 0x12;
        session->virtualClock->AdvanceMs(5);
        EXPECT_EQ(board->Clock().NowNs(), 5000000u);
        board->Out(0x378, 0x00);
        board->Out(0x37A, 0x0E);  // open register 3: chip enabled
        board->Out(0x37A, 0x0F);
    }
    const std::string saved = ReadAll(socket);
    ASSERT_EQ(saved.size(), 32768u);
    EXPECT_EQ(saved[0], '\x12');
    const std::string vcd = ReadAll(trace);
    EXPECT_NE(vcd.find("$var wire 1 # CE $end"), std::string::npos) << vcd;
    EXPECT_NE(vcd.find(" A [14:0] $end"), std::string::npos) << "buses carry their bit range:\n"
                                                             << vcd;
    EXPECT_NE(vcd.find("#0\n$dumpvars"), std::string::npos) << vcd;
    EXPECT_NE(vcd.find("\n0#\n"), std::string::npos) << "CE went low:\n" << vcd;
    // Stamped in the virtual clock's nanoseconds: the 5 ms wait and the
    // accesses before the strobe.
    EXPECT_NE(vcd.find("$timescale 1ns $end"), std::string::npos) << vcd;
    EXPECT_NE(vcd.find("\n#5002000\n0#\n"), std::string::npos) << vcd;

    std::string error;
    auto again = OpenBoard(Options("virtual", socket, "testmem"), error);
    ASSERT_TRUE(again) << error;
    auto* board = dynamic_cast<sim::VirtualBoard*>(again->port.get());
    EXPECT_EQ(board->Chip()->Contents()[0], 0x12) << "contents kept between runs";
}

// The chip in the virtual socket: named as devices are, or by the command's
// device when no --chip is given; faults need a chip and the virtual board.
TEST(OpenBoard, ChipComesFromTheChipOptionOrTheCommandsDevice) {
    struct Case {
        const char* name;
        const char* board;
        const char* chip;
        const char* device;
        std::vector<std::string> faults;
        const char* socketHolds;  // nullptr: refused, with errorPart in the error
        const char* errorPart;
    };
    const Case cases[] = {
        {"part number in any case", "virtual", "27c256", "", {}, "27C256", ""},
        {"catalog name as the chip", "virtual", "Eprom 27C512", "", {}, "27C512", ""},
        {"device picks the chip", "virtual", "", "eeprom xicor x28c256", {}, "X28C256", ""},
        {"serial device by part number", "virtual", "", "24C16", {}, "24C16", ""},
        {"chip option wins over the device", "virtual", "27C64", "27C256", {}, "27C64", ""},
        {"none empties the socket", "virtual", "NONE", "27C256", {}, "", ""},
        {"device without a chip model", "virtual", "", "CAT28F001", {}, "", ""},
        {"no device, no chip", "virtual", "", "", {}, "", ""},
        {"unknown chip names the closest", "virtual", "27C257", "", {}, nullptr, "27C256"},
        {"fault on the device's chip", "virtual", "", "27C256", {"stuck:5:1"}, "27C256", ""},
        {"fault without a chip", "virtual", "", "", {"stuck:5:1"}, nullptr, "needs a chip"},
        {"fault on an empty socket",
         "virtual",
         "none",
         "27C256",
         {"stuck:5:1"},
         nullptr,
         "needs a chip"},
        {"fault on no board", "none", "", "27C256", {"stuck:5:1"}, nullptr, "virtual board"},
    };
    for (const Case& c : cases) {
        BoardOptions options = Options(c.board, "", c.chip, c.faults);
        options.deviceChip = c.device;
        std::string error;
        auto session = OpenBoard(options, error);
        if (!c.socketHolds) {
            EXPECT_FALSE(session) << c.name;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
            continue;
        }
        ASSERT_TRUE(session) << c.name << ": " << error;
        const std::string with = std::string(" with ") + c.socketHolds;
        if (*c.socketHolds)
            EXPECT_NE(session->description.find(with), std::string::npos)
                << c.name << ": " << session->description;
        else
            EXPECT_EQ(session->description.find(" with "), std::string::npos)
                << c.name << ": " << session->description;
    }
}

TEST(OpenBoard, CommandWithoutBoardUseOpensNoPortSilently) {
    BoardOptions options = Options("ppdev:/dev/parport-that-is-not-there");
    options.needsPort = false;
    std::string error;
    auto session = OpenBoard(options, error);
    ASSERT_TRUE(session) << error;
    EXPECT_EQ(session->port->AccessProblem(), "");
    options.boardText = "virtual";
    session = OpenBoard(options, error);
    ASSERT_TRUE(session) << error;
    EXPECT_NE(session->virtualClock, nullptr) << "the virtual board is opened as asked";
}

}  // namespace
}  // namespace voltrix
