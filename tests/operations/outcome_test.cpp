#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/selection_state.h"
#include "hardware/ports/no_port.h"
#include "sim/page_write_chip.h"
#include "support/board_program.h"
#include "support/log_lines.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

using Click = std::function<void(Program&)>;

struct CommandCase {
    const char* name;
    const char* entry;
    Click click;
};

// The commands that need a board, each on a device that offers it.
const CommandCase kBoardCommands[] = {
    {"read", "Eprom 27C256", [](Program& p) { p.deviceCommands.Read_button_Click(); }},
    {"blank check", "Eprom 27C256", [](Program& p) { p.deviceCommands.Blank_button_Click(); }},
    {"verify", "Eprom 27C256", [](Program& p) { p.deviceCommands.Verify_button_Click(); }},
    {"program", "Eprom 27C256", [](Program& p) { p.deviceCommands.Program_button_Click(); }},
    {"serial read", "Eeprom 24C08 Serial (8 pins)",
     [](Program& p) { p.deviceCommands.Read_button_Click(); }},
    {"erase", "Eeprom XICOR X28C256",
     [](Program& p) { p.deviceCommands.EraseFlash_button_Click(); }},
};

// Without a board every status read gives what the idle lines float to: the
// commands are refused before they touch the port, and say what to do.
TEST(NoBoardTest, DeviceCommandsAreRefusedWithoutTouchingThePort) {
    for (const CommandCase& c : kBoardCommands) {
        SCOPED_TRACE(c.name);
        test::StartedProgram t;
        t.Select(c.entry);
        LastCommand& s = t.program.lastCommand;
        std::fill_n(t.program.buffers.CodeBuffer.begin(), 4096, std::uint8_t{0x5A});
        t.program.buffers.CodeBufferLoaded = 1;
        t.ClearLog();
        t.port.log.clear();
        c.click(t.program);

        EXPECT_EQ(s.CommandOutcome, Outcome::Refused);
        EXPECT_TRUE(t.port.log.empty()) << t.port.log.size() << " port accesses";
        const auto lines = t.LogLines();
        ASSERT_EQ(lines.size(), 1u) << Joined(lines);
        EXPECT_NE(lines[0].find("refused: no VOLTRIX board was found"), std::string::npos);
        EXPECT_NE(lines[0].find("Test LPT Ports"), std::string::npos);
        ASSERT_EQ(t.platform.messageBoxes.size(), 1u);
        EXPECT_EQ(t.platform.messageBoxes[0].text, lines[0]);
        EXPECT_EQ(t.platform.messageBoxes[0].title, "No Programmer Board");
        EXPECT_TRUE(std::all_of(t.program.buffers.CodeBuffer.begin(),
                                t.program.buffers.CodeBuffer.begin() + 4096,
                                [](std::uint8_t b) { return b == 0x5A; }))
            << "the buffer is left alone";
    }
}

TEST(NoBoardTest, WithoutPortAccessTheRefusalSaysHowToGetIt) {
    ports::NoPort port("/dev/parport0: Permission denied");
    test::FakePlatform platform;
    Program program(platform, port);
    program.Start();
    const auto& list = program.form.Device.List;
    const auto entry = std::find_if(list.begin(), list.end(), [](const std::string& e) {
        return e.rfind("Eprom 27C256 ", 0) == 0 || e == "Eprom 27C256";
    });
    ASSERT_NE(entry, list.end());
    program.form.Device.SetListIndex(static_cast<int>(entry - list.begin()));
    program.form.CheckCode.Value = 1;
    program.form.SystemLog.SetText("");
    program.deviceCommands.Blank_button_Click();
    EXPECT_EQ(program.lastCommand.CommandOutcome, Outcome::Refused);
    const auto lines = test::LogMessagesOf(program.form.SystemLog.Text());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the LPT port cannot be reached (/dev/parport0: Permission denied)"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("group lp"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Test LPT Ports"), std::string::npos) << lines[0];
}

// A model forced by the operator still has to answer on the port: with
// nothing attached the read is refused instead of filling the buffer with
// what idle status lines float to.
TEST(NoBoardTest, AForcedModelWithNothingOnThePortIsRefused) {
    test::StartedProgram t;
    t.program.hardwarePanel.ForceVoltrix6_Click();
    t.Select("Eprom 27C256");
    t.ClearLog();
    t.program.deviceCommands.Read_button_Click();
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Refused);
    const auto lines = t.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Read refused: the VOLTRIX-6 board does not answer at Port"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(t.program.buffers.CodeBufferLoaded, 0);
}

struct OutcomeCase {
    const char* name;
    const char* chip;
    std::vector<std::string> faults;
    const char* entry;
    bool chipHoldsImage;  // else erased
    Click click;
    Outcome outcome;
    const char* line;  // a line the command logs ("" for none)
};

void Program_(Program& p, bool blankFirst, bool verifyAfter) {
    p.form.CheckBlankPriorProgramming.Value = blankFirst ? 1 : 0;
    p.form.VerifyAfterProgramming.Value = verifyAfter ? 1 : 0;
    p.deviceCommands.Program_button_Click();
}

// Every command on its main and failure paths; the image is loaded in the
// code buffer and the safety question answered OK unless a case says not.
const OutcomeCase kOutcomes[] = {
    {"read",
     "27C256",
     {},
     "Eprom 27C256",
     true,
     [](Program& p) { p.deviceCommands.Read_button_Click(); },
     Outcome::Succeeded,
     "32768 bytes Read from Device"},
    {"read of a silent 24C08",
     "24C08",
     {"silent"},
     "Eeprom 24C08 Serial (8 pins)",
     false,
     [](Program& p) { p.deviceCommands.Read_button_Click(); },
     Outcome::Failed,
     "*** Serial Eeprom does not Acknowledge - Reading Aborted ***"},
    {"data area read",
     "27C256",
     {},
     "Eprom 27C256",
     true,
     [](Program& p) {
         p.form.CheckData.Value = 1;
         p.deviceCommands.Read_button_Click();
     },
     Outcome::NotAvailable,
     "32768 bytes Read from Device"},
    {"blank chip",
     "27C256",
     {},
     "Eprom 27C256",
     false,
     [](Program& p) { p.deviceCommands.Blank_button_Click(); },
     Outcome::Succeeded,
     "Device IS BLANK (ERASED)"},
    {"chip not blank",
     "27C256",
     {},
     "Eprom 27C256",
     true,
     [](Program& p) { p.deviceCommands.Blank_button_Click(); },
     Outcome::Failed,
     "Device IS NOT BLANK (ERASED)"},
    {"blank 24C08",
     "24C08",
     {},
     "Eeprom 24C08 Serial (8 pins)",
     false,
     [](Program& p) { p.deviceCommands.Blank_button_Click(); },
     Outcome::Succeeded,
     "Device IS BLANK (ERASED)"},
    {"24C08 not blank",
     "24C08",
     {},
     "Eeprom 24C08 Serial (8 pins)",
     true,
     [](Program& p) { p.deviceCommands.Blank_button_Click(); },
     Outcome::Failed,
     "Device IS NOT BLANK (ERASED)"},
    {"blank check of a silent 24C08",
     "24C08",
     {"silent"},
     "Eeprom 24C08 Serial (8 pins)",
     false,
     [](Program& p) { p.deviceCommands.Blank_button_Click(); },
     Outcome::Failed,
     "*** Serial Eeprom does not Acknowledge - Blank Check Aborted ***"},
    {"verify matches",
     "27C256",
     {},
     "Eprom 27C256",
     true,
     [](Program& p) { p.deviceCommands.Verify_button_Click(); },
     Outcome::Succeeded,
     "Device Contents MATCHES with Buffer Contents"},
    {"verify differs",
     "27C256",
     {},
     "Eprom 27C256",
     false,
     [](Program& p) { p.deviceCommands.Verify_button_Click(); },
     Outcome::Failed,
     "Device Memory DOES NOT VERIFY with Buffer Contents"},
    {"program",
     "27C256",
     {},
     "Eprom 27C256",
     false,
     [](Program& p) { Program_(p, true, true); },
     Outcome::Succeeded,
     "Device Contents MATCHES with Buffer Contents"},
    {"program over a chip that is not blank",
     "27C256",
     {},
     "Eprom 27C256",
     true,
     [](Program& p) { Program_(p, true, false); },
     Outcome::Failed,
     "Device IS NOT BLANK (ERASED)"},
    {"program a byte that never takes",
     "27C256",
     {"weak:0x100:300"},
     "Eprom 27C256",
     false,
     [](Program& p) { Program_(p, false, true); },
     Outcome::Failed,
     "*** Programming Failure ***"},
    {"program cancelled",
     "27C256",
     {},
     "Eprom 27C256",
     false,
     [](Program& p) {
         static_cast<test::FakePlatform&>(p.platform)
             .messageBoxAnswers.push_back(MsgAnswer::Cancel);
         Program_(p, false, false);
     },
     Outcome::Refused,
     "Programming was Canceled by Operator"},
    {"program 24C08 write-protected",
     "24C08",
     {"write-protect"},
     "Eeprom 24C08 Serial (8 pins)",
     false,
     [](Program& p) { Program_(p, false, true); },
     Outcome::Failed,
     "Device Memory DOES NOT VERIFY with Buffer Contents"},
    {"erase X28C256",
     "X28C256",
     {},
     "Eeprom XICOR X28C256",
     true,
     [](Program& p) { p.deviceCommands.EraseFlash_button_Click(); },
     Outcome::Succeeded,
     "XICOR 28C256 Programmed Sucessfully"},
    {"erase X28C256 with a page that never takes",
     "X28C256",
     {"stuck-page:3"},
     "Eeprom XICOR X28C256",
     true,
     [](Program& p) { p.deviceCommands.EraseFlash_button_Click(); },
     Outcome::Failed,
     "*** Programming Failure ***"},
    {"identifier of an X28C256",
     "X28C256",
     {},
     "Eeprom XICOR X28C256",
     true,
     [](Program& p) { p.deviceCommands.menuFlashShowCodeID_Click(); },
     Outcome::NotAvailable,
     "Reading Flash Code ID_________________ wait"},
};

TEST(OutcomeTest, EveryCommandReturnsWhatHappened) {
    for (const OutcomeCase& c : kOutcomes) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert(c.chip, c.faults);
        t.Select(c.entry);
        LastCommand& s = t.program.lastCommand;
        auto& cells = t.board.Chip()->Contents();
        const auto image = test::RandomBytes(cells.size(), 0xACE);
        if (c.chipHoldsImage)
            std::copy(image.begin(), image.end(), cells.begin());
        t.LoadCode(image);
        t.program.form.CheckCode.Value = 1;
        s.CommandOutcome = Outcome::Cancelled;  // none of the cases cancels
        c.click(t.program);
        EXPECT_EQ(s.CommandOutcome, c.outcome) << OutcomeName(s.CommandOutcome);
        EXPECT_TRUE(Logged(t.LogLines(), c.line)) << Joined(t.LogLines());
        EXPECT_EQ(c.outcome == Outcome::Failed, t.ErrorLit()) << "the alert follows a failure";
    }
}

struct CoverCase {
    const char* name;
    const char* chip;
    const char* entry;
    std::int32_t fileBytes;
};

// Files shorter than, as long as and longer than the chip.
const CoverCase kCover[] = {
    {"short file on a 27C256", "27C256", "Eprom 27C256", 1000},
    {"exact file on a 27C256", "27C256", "Eprom 27C256", 32768},
    {"long file on a 27C256", "27C256", "Eprom 27C256", 40000},
    {"short file on an X28C256", "X28C256", "Eeprom XICOR X28C256", 1000},
    {"exact file on an X28C256", "X28C256", "Eeprom XICOR X28C256", 32768},
    {"long file on an X28C256", "X28C256", "Eeprom XICOR X28C256", 40000},
    {"short file on a 24C08", "24C08", "Eeprom 24C08 Serial (8 pins)", 1000},
    {"exact file on a 24C08", "24C08", "Eeprom 24C08 Serial (8 pins)", 1024},
    {"long file on a 24C08", "24C08", "Eeprom 24C08 Serial (8 pins)", 2000},
};

// Verify compares the bytes the file gives the chip: all of them up to the
// last, and none past the file's end.
TEST(VerifyCoverTest, ComparesTheFilesBytesUpToTheLast) {
    for (const CoverCase& c : kCover) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert(c.chip);
        t.Select(c.entry);
        LastCommand& s = t.program.lastCommand;
        t.program.form.CheckCode.Value = 1;
        auto& cells = t.board.Chip()->Contents();
        const auto chipBytes = test::RandomBytes(cells.size(), 0x5EED);
        std::copy(chipBytes.begin(), chipBytes.end(), cells.begin());
        // The file agrees with the chip as far as both go; what the buffer
        // holds past the file's end differs from the chip.
        std::vector<std::uint8_t> file(static_cast<std::size_t>(c.fileBytes), 0x00);
        for (std::size_t i = 0; i < file.size(); ++i)
            file[i] = i < chipBytes.size() ? chipBytes[i] : static_cast<std::uint8_t>(i);
        std::fill_n(t.program.buffers.CodeBuffer.begin(), 65536, std::uint8_t{0xA5});
        t.LoadCode(file);
        t.program.deviceCommands.Verify_button_Click();
        EXPECT_EQ(s.CommandOutcome, Outcome::Succeeded) << Joined(t.LogLines());

        // Now the last byte the chip can hold of the file differs.
        const std::int32_t last =
            std::min<std::int32_t>(c.fileBytes, t.program.selection.DeviceSize) - 1;
        t.program.buffers.CodeBuffer[static_cast<std::size_t>(last)] ^= 0x01;
        t.ClearLog();
        t.program.deviceCommands.Verify_button_Click();
        EXPECT_EQ(s.CommandOutcome, Outcome::Failed);
        const auto byte = chipBytes[static_cast<std::size_t>(last)];
        EXPECT_TRUE(Logged(t.LogLines(), "Address: " + HexText(last) +
                                             " ][ Buffer Data: " + HexText(byte ^ 0x01) +
                                             " ][ Device Data: " + HexText(byte)))
            << Joined(t.LogLines());
    }
}

// An X28C256 with software data protection on takes no byte until the
// protection is switched off; programming does that first.
TEST(ProtectedEepromTest, ProgramsVerifiesAndReadsBack) {
    test::BoardProgram t;
    t.Insert("X28C256", {"protected"});
    t.Select("Eeprom XICOR X28C256");
    auto* chip = dynamic_cast<sim::PageWriteChip*>(t.board.Chip());
    ASSERT_NE(chip, nullptr);
    ASSERT_TRUE(chip->DataProtected());
    const auto image = test::RandomBytes(32768, 28256);
    t.LoadCode(image);
    t.program.form.CheckCode.Value = 1;
    t.program.form.VerifyAfterProgramming.Value = 1;
    t.program.deviceCommands.Program_button_Click();

    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << Joined(t.LogLines());
    EXPECT_TRUE(Logged(t.LogLines(), "XICOR 28C256 Programmed Sucessfully"));
    EXPECT_TRUE(Logged(t.LogLines(), "Device Contents MATCHES with Buffer Contents"));
    EXPECT_TRUE(chip->Contents() == image) << "the chip holds the image";

    std::fill_n(t.program.buffers.CodeBuffer.begin(), 32768, std::uint8_t{0});
    t.program.deviceCommands.Read_button_Click();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), t.program.buffers.CodeBuffer.begin()));
}

}  // namespace
}  // namespace voltrix
