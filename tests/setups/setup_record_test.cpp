#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setups/setup_files.h"

namespace voltrix {
namespace {

// The window's ranges: the 48-entry device list and the 0..20 speed slider.
constexpr SetupLimits kLimits{48, 0, 20};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    return text;
}

// Reading a line needs no window: each key gives its field, its option
// index and its value, or the log line that skips it.
TEST(SetupRecordTest, EachLineGivesItsFieldAndValueOrWhyItIsSkipped) {
    struct Case {
        const char* line;
        SetupField field;
        int index;
        bool on;
        std::int32_t number;
        const char* text;
        const char* skipped;  // "" when the line applies
    };
    const Case cases[] = {
        {"sFILE = /tmp/a b.bin", SetupField::CodeFile, 0, false, 0, "/tmp/a b.bin", ""},
        {"Device.Index = 47", SetupField::Device, 0, false, 47, "", ""},
        {"Device.Index = -1", SetupField::Device, 0, false, -1, "", ""},
        {"Device.Index = 48", SetupField::Device, 0, false, 48, "",
         "VXSetup2.INI line 2: device index 48 is outside the device list, line skipped"},
        {"Voltage_button(3).value = TRUE", SetupField::Voltage, 3, true, 0, "", ""},
        {"Voltage_button(0).value = 0", SetupField::Voltage, 0, false, 0, "", ""},
        {"Voltage_button(2).value = maybe", SetupField::Voltage, 2, false, 0, "",
         "VXSetup2.INI line 2: \"maybe\" is not True, False or a number, line skipped"},
        {"CheckBlankPriorProgramming.Value = 1", SetupField::BlankCheck, 0, false, 1, "", ""},
        {"VerifyAfterProgramming.Value = 7", SetupField::Verify, 0, false, 7, "",
         "VXSetup2.INI line 2: check box state 7 is neither 0 nor 1, line skipped"},
        {"LPTSelection(2).Value = True", SetupField::Port, 2, true, 0, "", ""},
        {"PortSelected.Text = 3BCh", SetupField::PortText, 0, false, 0, "3BCh", ""},
        {"HiLow_button(1).Value = -1", SetupField::Lane, 1, true, 0, "", ""},
        {"Slider1.Value = 20", SetupField::Speed, 0, false, 20, "", ""},
        {"Slider1.Value = 21", SetupField::Speed, 0, false, 21, "",
         "VXSetup2.INI line 2: speed 21 is outside 0 to 20, line skipped"},
        {"CheckCode.Value = 0", SetupField::CheckCode, 0, false, 0, "", ""},
        {"CheckData.Value = 1", SetupField::CheckData, 0, false, 1, "", ""},
        {"FastSequences.Value = 1", SetupField::FastSequences, 0, false, 1, "", ""},
        {"FastSequences.Value = 2", SetupField::FastSequences, 0, false, 2, "",
         "VXSetup2.INI line 2: check box state 2 is neither 0 nor 1, line skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<SetupLine> lines =
            ReadSetupLines("VXSetup2.INI", Lines({"SetupName = x", c.line}), kLimits);
        ASSERT_EQ(lines.size(), 1u);
        const SetupLine& line = lines[0];
        EXPECT_EQ(line.field, c.field);
        EXPECT_EQ(line.index, c.index);
        EXPECT_EQ(line.skipped, c.skipped);
        if (line.skipped.empty()) {
            EXPECT_EQ(line.on, c.on);
            EXPECT_EQ(line.number, c.number);
            EXPECT_EQ(line.text, c.text);
        }
    }
}

// A restore replays the file: lines keep their order and repeats, and lines
// that name no key (the setup's name among them) are left out.
TEST(SetupRecordTest, LinesKeepTheFileOrderAndRepeats) {
    const std::vector<SetupLine> lines =
        ReadSetupLines("VXSetup1.INI",
                       Lines({"SetupName = Slider1.Value = 3", "Slider1.Value = 5", "garbage",
                              "Device.Index = 10", "Slider1.Value = 99", "Slider1.Value = 6"}),
                       kLimits);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].field, SetupField::Speed);
    EXPECT_EQ(lines[0].number, 5);
    EXPECT_EQ(lines[1].field, SetupField::Device);
    EXPECT_EQ(lines[2].skipped, "VXSetup1.INI line 5: speed 99 is outside 0 to 20, line skipped");
    EXPECT_EQ(lines[3].number, 6);
}

// What a save writes reads back as the same choices. The fast-sequences
// line is written only when they are chosen, so a setup saved without them
// is the file an older program wrote.
TEST(SetupRecordTest, WrittenValuesReadBackAsTheSameChoices) {
    for (const std::int16_t fast : {std::int16_t{0}, std::int16_t{1}}) {
        SCOPED_TRACE(fast);
        SetupValues v;
        v.name = "two\nlines";
        v.codeFile = "/data/image.hex";
        v.deviceIndex = 31;
        v.voltage = {false, false, true, false};
        v.blankCheck = 1;
        v.verify = 0;
        v.port = {false, true, false};
        v.portText = "278h";
        v.lane = {false, false, true};
        v.speed = 7;
        v.checkCode = 1;
        v.checkData = 0;
        v.fastSequences = fast;
        const std::string text = SetupFileText(v);
        EXPECT_EQ(text.substr(0, text.find("\r\n")), "SetupName = two lines");
        EXPECT_EQ(text.find("FastSequences") != std::string::npos, fast == 1);

        const std::vector<SetupLine> lines = ReadSetupLines("VXSetup1.INI", text, kLimits);
        ASSERT_EQ(lines.size(), fast == 1 ? 19u : 18u);
        SetupValues back;
        for (const SetupLine& line : lines) {
            ASSERT_EQ(line.skipped, "");
            const auto i = static_cast<std::size_t>(line.index);
            switch (line.field) {
                case SetupField::CodeFile:
                    back.codeFile = line.text;
                    break;
                case SetupField::Device:
                    back.deviceIndex = line.number;
                    break;
                case SetupField::Voltage:
                    back.voltage[i] = line.on;
                    break;
                case SetupField::BlankCheck:
                    back.blankCheck = static_cast<std::int16_t>(line.number);
                    break;
                case SetupField::Verify:
                    back.verify = static_cast<std::int16_t>(line.number);
                    break;
                case SetupField::Port:
                    back.port[i] = line.on;
                    break;
                case SetupField::PortText:
                    back.portText = line.text;
                    break;
                case SetupField::Lane:
                    back.lane[i] = line.on;
                    break;
                case SetupField::Speed:
                    back.speed = line.number;
                    break;
                case SetupField::CheckCode:
                    back.checkCode = static_cast<std::int16_t>(line.number);
                    break;
                case SetupField::CheckData:
                    back.checkData = static_cast<std::int16_t>(line.number);
                    break;
                case SetupField::FastSequences:
                    back.fastSequences = static_cast<std::int16_t>(line.number);
                    break;
            }
        }
        EXPECT_EQ(back.codeFile, v.codeFile);
        EXPECT_EQ(back.deviceIndex, v.deviceIndex);
        EXPECT_EQ(back.voltage, v.voltage);
        EXPECT_EQ(back.blankCheck, v.blankCheck);
        EXPECT_EQ(back.verify, v.verify);
        EXPECT_EQ(back.port, v.port);
        EXPECT_EQ(back.portText, v.portText);
        EXPECT_EQ(back.lane, v.lane);
        EXPECT_EQ(back.speed, v.speed);
        EXPECT_EQ(back.checkCode, v.checkCode);
        EXPECT_EQ(back.checkData, v.checkData);
        EXPECT_EQ(back.fastSequences, v.fastSequences);
    }
}

}  // namespace
}  // namespace voltrix
