/*
 * Drives saving and restoring of setups from the form down to the slot files in the working
 * directory and back. A test sets controls, queues the name answer in the scripted platform and
 * calls SaveSetupClick; it then usually starts a new program, opens the setup menu and clicks a
 * load item. Answers must be queued before the click that asks for them, since the platform hands
 * them out during it. Results are read from the file text, the form, the buffers, the log and the
 * recorded message boxes. Slots are numbered from 1 in the click handlers and file names, but the
 * LoadSetups menu items are indexed from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "setups/setup_test_fixture.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

using SetupFilesTest = test::SetupFixture;

// Ends each line, the last one too, with CR LF: {"a", "b"} gives "a\r\nb\r\n". Comparing a whole
// file with this also checks its final line end.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    return text;
}

// Puts every saved control away from what the round trip restores.
void ScrambleControls(MainForm& f, BufferState& s) {
    // Each value must differ from the one the round trip saves, as option 0 against 2 or slider 18
    // against 7. With equal values a line that was never restored would still pass.
    f.Voltage_button.SetValue(0, true);
    f.CheckBlankPriorProgramming.Value = 0;
    f.VerifyAfterProgramming.Value = 0;
    f.LPTSelection.SetValue(2, true);
    f.PortSelected.SetText("3BCh");
    f.HiLow_button.SetValue(0, true);
    f.Slider1.SetValue(18);
    f.CheckCode.Value = 0;
    f.CheckData.Value = 1;
    s.CodeFileName = "/somewhere/else.bin";
    f.FileNameCodeText.Caption = "/somewhere/else.bin";
}

// The fast sequences are kept as a line of their own, written after the
// nineteen only when chosen; a file without it, as every older one is,
// restores the exact sequences.
TEST_F(SetupFilesTest, FastSequencesAreAnOptionalLastLine) {
    form().Device.SetListIndex(DeviceIndex("27C256"));
    form().FastSequences.Value = 1;
    platform.inputAnswers.push_back("fast");
    program->setups.SaveSetupClick(1);
    // The same program saves again with only this box changed, so a difference between the two
    // files beyond the name comes from it.
    form().FastSequences.Value = 0;
    platform.inputAnswers.push_back("exact");
    program->setups.SaveSetupClick(2);
    const std::string fast = ReadFile("VXSetup1.INI");
    const std::string exact = ReadFile("VXSetup2.INI");
    // Taking the text from the last CheckData key to the end of the file shows two things at once:
    // the fast line follows directly, and nothing comes after it.
    EXPECT_EQ(fast.substr(fast.rfind("CheckData.Value = ")),
              Lines({"CheckData.Value = 0", "FastSequences.Value = 1"}));
    EXPECT_EQ(exact.find("FastSequences"), std::string::npos);

    NewProgram();
    program->setups.Setup_Click();
    form().LoadSetups[0].PerformClick();
    EXPECT_EQ(form().FastSequences.Value, 1);
    // The box is still ticked from the first slot here, so the 0 expected next shows that a file
    // without the line clears it and does not merely leave it alone.
    form().LoadSetups[1].PerformClick();
    EXPECT_EQ(form().FastSequences.Value, 0);
}

TEST_F(SetupFilesTest, SaveWritesTheNineteenLinesAndLoadRestoresThem) {
    const int device = DeviceIndex("27C256");
    form().Device.SetListIndex(device);
    form().Voltage_button.SetValue(2, true);  // 21 V
    form().CheckBlankPriorProgramming.Value = 1;
    form().VerifyAfterProgramming.Value = 1;
    form().LPTSelection.SetValue(1, true);
    form().HiLow_button.SetValue(2, true);
    form().Slider1.SetValue(7);
    form().CheckCode.Value = 1;
    form().CheckData.Value = 0;
    // With no code file the save writes a bare "sFILE = " line, and the later restore has no image
    // to read.
    buffers().CodeFileName = "";
    platform.inputAnswers.push_back("Burn 27C256");

    program->setups.SaveSetupClick(3);

    // The port text is taken from the form because this test picks only the port option; the same
    // text is expected again after the restore.
    const std::string portText = form().PortSelected.Text();
    // The whole text is compared, so order and spelling count as well as values. Voltage_button
    // keys end in a small "value" while the others use "Value", and loading compares keys by case,
    // so a changed letter would make stored setups lose that line. The count is name, file and
    // device, 4 voltages, 2 checks, 3 ports, port text, 3 lanes, slider and 2 code/data boxes: 19.
    EXPECT_EQ(ReadFile("VXSetup3.INI"),
              Lines({"SetupName = Burn 27C256", "sFILE = ",
                     "Device.Index = " + std::to_string(device), "Voltage_button(0).value = False",
                     "Voltage_button(1).value = False", "Voltage_button(2).value = True",
                     "Voltage_button(3).value = False", "CheckBlankPriorProgramming.Value = 1",
                     "VerifyAfterProgramming.Value = 1", "LPTSelection(0).Value = False",
                     "LPTSelection(1).Value = True", "LPTSelection(2).Value = False",
                     "PortSelected.Text = " + portText, "HiLow_button(0).Value = False",
                     "HiLow_button(1).Value = False", "HiLow_button(2).Value = True",
                     "Slider1.Value = 7", "CheckCode.Value = 1", "CheckData.Value = 0"}));
    ASSERT_EQ(platform.inputBoxes.size(), 1u);
    EXPECT_EQ(platform.inputBoxes[0].first, "Please input a NAME for this Setup");
    EXPECT_EQ(platform.inputBoxes[0].second, "Saving Name Input");
    EXPECT_NE(Log().find("Setup Saved as VXSetup3.INI, named:Burn 27C256"), std::string::npos);

    // Restore into a fresh program so nothing is left over from the save.
    NewProgram();
    ScrambleControls(form(), buffers());
    // Opening the menu reads the slot files and enables their items, so it has to come before the
    // click on item 2, which is slot 3.
    program->setups.Setup_Click();
    ASSERT_TRUE(form().LoadSetups[2].Enabled);
    EXPECT_EQ(form().LoadSetups[2].Caption, "Burn 27C256");
    // Counts are taken before the click, so the later comparison sees only the boxes and dialogs
    // the restore itself would raise.
    const std::size_t boxes = platform.messageBoxes.size();
    const std::size_t dialogs = platform.dialogTitles.size();

    form().LoadSetups[2].PerformClick();

    EXPECT_EQ(form().Device.ListIndex(), device);
    EXPECT_EQ(form().Voltage_button.Chosen(), 2);
    // The restored option has to reach the program's state and not only the button: option 2 gives
    // 21 here, and port option 1 gives base 0x278 below.
    EXPECT_EQ(selection().ProgrammingVoltage, 21);
    EXPECT_EQ(form().CheckBlankPriorProgramming.Value, 1);
    EXPECT_EQ(form().VerifyAfterProgramming.Value, 1);
    EXPECT_EQ(form().LPTSelection.Chosen(), 1);
    EXPECT_EQ(state().PortBase, 0x278);
    EXPECT_EQ(form().PortSelected.Text(), portText);
    EXPECT_EQ(form().HiLow_button.Chosen(), 2);
    EXPECT_EQ(form().Slider1.Value(), 7);
    EXPECT_EQ(form().CheckCode.Value, 1);
    EXPECT_EQ(form().CheckData.Value, 0);
    EXPECT_TRUE(form().FrameVoltageSelection.Visible);
    EXPECT_TRUE(form().Frame5.Visible);
    // The empty file name restores an empty caption and loads nothing.
    EXPECT_EQ(buffers().CodeFileName, "");
    EXPECT_EQ(form().FileNameCodeText.Caption, "");
    EXPECT_EQ(buffers().CodeBufferLoaded, 0);
    EXPECT_EQ(platform.messageBoxes.size(), boxes);
    EXPECT_EQ(platform.dialogTitles.size(), dialogs);

    const std::string& log = Log();
    const std::size_t start = log.find("RESTORING SETUP FROM VXSetup3.INI");
    const std::size_t end = log.find("SETUP RESTORED FROM VXSetup3.INI");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(start, end);
    // Searching backwards from the start message and forwards from the end message demands a row
    // of arrows on the outer side of both.
    EXPECT_NE(log.rfind(">>>>>>>>>>>>", start), std::string::npos);
    EXPECT_NE(log.find(">>>>>>>>>>>>", end), std::string::npos);
    // A refused value is logged with these words, so their absence shows that the loader accepted
    // the value of each line the save wrote.
    EXPECT_EQ(log.find("line skipped"), std::string::npos) << log;
}

// "Erase before programming" is no setup line: a setup saved with it
// ticked has the nineteen lines, and restoring one leaves it off.
TEST_F(SetupFilesTest, TheEraseBeforeProgrammingBoxIsNotKept) {
    form().Device.SetListIndex(DeviceIndex("AM29F010"));
    // Stops the test if this device does not offer the box, since ticking a disabled box would
    // prove nothing about what is saved.
    ASSERT_TRUE(form().EraseBeforeProgramming.Enabled);
    form().EraseBeforeProgramming.Value = 1;
    platform.inputAnswers.push_back("Flash");
    program->setups.SaveSetupClick(2);
    const std::string saved = ReadFile("VXSetup2.INI");
    // Each saved line ends in a single line feed, so counting line feeds counts lines; a twentieth
    // would mean that the box had been written.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 19) << saved;
    EXPECT_EQ(saved.find("Erase"), std::string::npos) << saved;

    NewProgram();
    program->setups.Setup_Click();
    form().LoadSetups[1].PerformClick();
    EXPECT_EQ(form().Device.ListIndex(), DeviceIndex("AM29F010"));
    EXPECT_EQ(form().EraseBeforeProgramming.Value, 0);
}

TEST_F(SetupFilesTest, RestoringLoadsTheSetupsCodeFile) {
    std::string image(32768, '\0');
    // The step of 7 is odd, so the bytes 3, 10, 17 and so on run through all 256 values before
    // they repeat. Data loaded at a small offset or cut short therefore cannot match.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7 + 3);
    WriteFile("image.bin", image);
    const std::string path = (fs::current_path() / "image.bin").string();
    // Three lines are enough for a setup, as keys that are absent do not stop the load. The file
    // line stands ahead of the device line, as in a saved setup.
    WriteFile("VXSetup1.INI", Lines({"SetupName = with file", "sFILE = " + path,
                                     "Device.Index = " + std::to_string(DeviceIndex("27C256"))}));

    program->setups.LoadSetupClick(1);

    EXPECT_EQ(buffers().CodeFileName, path);
    EXPECT_EQ(buffers().CodeBufferLoaded, 1);
    EXPECT_EQ(buffers().CodeLength, 32768);
    // The comparison below reads image.size() bytes from the buffer without checking its end, so a
    // shorter buffer has to stop the test here. A larger one is accepted.
    ASSERT_GE(buffers().CodeBuffer.size(), image.size());
    EXPECT_TRUE(
        std::equal(image.begin(), image.end(), buffers().CodeBuffer.begin(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

TEST_F(SetupFilesTest, ARefusedCodeFileKeepsTheOldNameAndLabel) {
    WriteFile("good.bin", std::string(256, '\x5A'));
    const std::string good = (fs::current_path() / "good.bin").string();
    platform.openAnswers.push_back(good);
    form().mnuFileOpenCode.Click();
    // The refusals below are measured against this image, so the test cannot go on unless the
    // first load worked.
    ASSERT_EQ(buffers().CodeFileName, good);
    const std::string caption = form().FileNameCodeText.Caption;

    // A null content and an empty one are different cases: null leaves the file uncreated, while
    // "" creates a file of zero bytes.
    struct Case {
        const char* name;
        const char* file;     // what sFILE names
        const char* content;  // nullptr: the file does not exist
    };
    // The hex record carries one byte, 41, at address 0. Its bytes 01 + 00 + 00 + 00 + 41 add up
    // to 42, so the right checksum is BE, and the BF given here is off by one.
    const Case cases[] = {
        {"missing file", "gone.bin", nullptr},
        {"empty file", "empty.bin", ""},
        {"bad record checksum", "bad.hex", ":0100000041BF\r\n:00000001FF\r\n"},
    };
    // All cases run in one program, so each refusal has to leave the good image in place for the
    // next one.
    for (const Case& c : cases) {
        if (c.content)
            WriteFile(c.file, c.content);
        const std::string path = (fs::current_path() / c.file).string();
        WriteFile("VXSetup2.INI", Lines({"SetupName = refused", "sFILE = " + path}));

        program->setups.LoadSetupClick(2);

        EXPECT_EQ(buffers().CodeFileName, good) << c.name;
        EXPECT_EQ(form().FileNameCodeText.Caption, caption) << c.name;
        // Length and first byte are checked besides the name, because a loader that cleared the
        // buffer before it found the fault would keep the name and still lose the data.
        EXPECT_EQ(buffers().CodeLength, 256) << c.name;
        EXPECT_EQ(buffers().CodeBuffer[0], 0x5A) << c.name;
    }
}

TEST_F(SetupFilesTest, EmptyNameBecomesNoNameSetupWithTheSlotDigit) {
    platform.inputAnswers.push_back("");
    program->setups.SaveSetupClick(2);

    // The text up to the first CR LF is the name line, and the menu takes the caption from that
    // same line below.
    const std::string text = ReadFile("VXSetup2.INI");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "SetupName = No Name Setup 2");
    EXPECT_NE(Log().find("Setup Saved as VXSetup2.INI, named:No Name Setup 2"), std::string::npos);
    program->setups.Setup_Click();
    EXPECT_TRUE(form().LoadSetups[1].Enabled);
    EXPECT_EQ(form().LoadSetups[1].Caption, "No Name Setup 2");
}

TEST_F(SetupFilesTest, LineBreaksInTheNameDoNotSplitTheFile) {
    platform.inputAnswers.push_back("two\r\nlines");
    program->setups.SaveSetupClick(1);
    const std::string text = ReadFile("VXSetup1.INI");
    // CR and LF each turn into one blank, hence two blanks between the words. Written as they are,
    // they would push "lines" onto a line of its own and shift the line numbers after it.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "SetupName = two  lines");
}

TEST_F(SetupFilesTest, SavingReplacesTheSlotFileWhateverItsSpelling) {
    // The existing file is spelled unlike the name the program logs. On a file system that tells
    // case apart, writing under the usual spelling would leave two files for one slot.
    WriteFile("vxsetup4.ini", "SetupName = old\r\n");
    platform.inputAnswers.push_back("new");
    program->setups.SaveSetupClick(4);
    // One file for the slot, nothing left beside it.
    const auto entries = std::distance(fs::directory_iterator("."), fs::directory_iterator());
    // The count covers the whole working directory, so it relies on the fixture starting each test
    // in an empty one.
    EXPECT_EQ(entries, 1);
    // The 21 characters are 15 for "SetupName = new", 2 for the line end and 4 of the next key,
    // which shows that the old text is gone and a full setup follows.
    EXPECT_EQ(ReadFile("vxsetup4.ini").substr(0, 21), "SetupName = new\r\nsFIL");
}

TEST_F(SetupFilesTest, AFailedSaveIsReportedAndLeavesNoFile) {
    // A folder in the slot file's place cannot be replaced by a file.
    fs::create_directory("VXSetup1.INI");
    platform.inputAnswers.push_back("blocked");
    program->setups.SaveSetupClick(1);
    // Exactly one box is required before its text is read, and the same text must also be in the
    // log, without the usual saved message.
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_NE(platform.messageBoxes[0].text.find("VXSetup1.INI"), std::string::npos);
    EXPECT_NE(Log().find(platform.messageBoxes[0].text), std::string::npos);
    EXPECT_EQ(Log().find("Setup Saved as"), std::string::npos);
    EXPECT_TRUE(fs::is_directory("VXSetup1.INI"));
    // The folder is the single entry left, so a failed save may not leave a temporary file behind
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    program->setups.Setup_Click();
    // The menu must not take a folder bearing a slot's name for a setup.
    EXPECT_FALSE(form().LoadSetups[0].Enabled);
}

TEST_F(SetupFilesTest, MenuRefreshShowsEachSlotFromItsFirstLine) {
    struct Slot {
        const char* fileName;  // nullptr: no file for that slot
        const char* text;
        bool enabled;
        const char* caption;
    };
    // "Short" has 5 characters where the key "SetupName = " has 12, so there is no name to cut
    // out, yet the slot stays enabled. The enabled state follows from the file being there, and
    // the caption from its first line.
    const Slot slots[4] = {
        {"VXSETUP1.INI", "SetupName = Upper case name\r\nsFILE = \r\n", true, "Upper case name"},
        {"vxsetup2.ini", "Short\r\n", true, ""},  // shorter than the key
        {"VXSetup3.INI", "", true, ""},           // empty: loading it says why
        {nullptr, "", false, "Load Setup #&4"},
    };
    for (const Slot& slot : slots)
        if (slot.fileName)
            WriteFile(slot.fileName, slot.text);
    // A stale caption of a slot whose file is gone stays, disabled.
    form().LoadSetups[3].Enabled = true;

    program->setups.Setup_Click();
    // The loop index counts from 0 and the failure text adds 1, so a message names the slot as the
    // file names do.
    for (int i = 0; i < 4; ++i) {
        const Slot& slot = slots[i];
        const MenuItem& item = form().LoadSetups[static_cast<std::size_t>(i)];
        EXPECT_EQ(item.Enabled, slot.enabled) << "slot " << i + 1;
        EXPECT_EQ(item.Caption, slot.caption) << "slot " << i + 1;
    }
}

TEST_F(SetupFilesTest, LoadingFindsTheFileWhateverItsSpelling) {
    WriteFile("vxSETUP1.ini", Lines({"SetupName = x", "CheckData.Value = 1"}));
    // Starts from the opposite value, so the 1 below can only come from the file that was found.
    form().CheckData.Value = 0;
    program->setups.LoadSetupClick(1);
    EXPECT_EQ(form().CheckData.Value, 1);
}

TEST_F(SetupFilesTest, KeysAreComparedWholeAndCaseSensitive) {
    struct Case {
        const char* name;
        const char* line;
        std::int16_t blankCheck;  // expected CheckBlankPriorProgramming
    };
    // A key includes the blank after the equals sign, which makes this one 26 + 6 + 3 = 35
    // characters long; "=1" therefore names no key. Blanks around the value are dropped, and
    // fractions are rounded before use: 0.5 goes to the even 0 and 0.51 to 1.
    const Case cases[] = {
        {"whole 35-character key", "CheckBlankPriorProgramming.Value = 1", 1},
        {"value after the key with blanks", "CheckBlankPriorProgramming.Value =    1  ", 1},
        {"key without its final blank", "CheckBlankPriorProgramming.Value =1", 0},
        {"lower-case value", "CheckBlankPriorProgramming.value = 1", 0},
        {"leading blank", " CheckBlankPriorProgramming.Value = 1", 0},
        {"half rounds to even", "CheckBlankPriorProgramming.Value = 0.5", 0},
        {"above half rounds up", "CheckBlankPriorProgramming.Value = 0.51", 1},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, since a line that names no key does not touch the
        // box and a leftover 1 would show.
        form().CheckBlankPriorProgramming.Value = 0;
        WriteFile("VXSetup1.INI", Lines({"SetupName = x", c.line}));
        program->setups.LoadSetupRot("VXSetup1.INI");
        EXPECT_EQ(form().CheckBlankPriorProgramming.Value, c.blankCheck) << c.name;
    }
}

TEST_F(SetupFilesTest, BadValuesAreSkippedWithOneLogLineEachAndTheRestApplies) {
    form().Device.SetListIndex(DeviceIndex("27C256"));
    const int device = form().Device.ListIndex();
    // These starting values are valid and differ from the ones refused below, so a control that
    // moved shows that a bad line was applied.
    form().Slider1.SetValue(10);
    form().Voltage_button.SetValue(1, true);
    form().VerifyAfterProgramming.Value = 0;
    form().CheckCode.Value = 0;
    form().HiLow_button.SetValue(0, true);
    WriteFile("VXSetup1.INI", Lines({
                                  "SetupName = bad values",
                                  "Device.Index = 9999",               // line 2
                                  "Voltage_button(2).value = maybe",   // line 3
                                  "VerifyAfterProgramming.Value = 7",  // line 4
                                  "Slider1.Value = 21",                // line 5
                                  "Slider1.Value = -1",                // line 6
                                  "Device.Index = -2",                 // line 7
                                  "LPTSelection(1).Value = 1x",        // line 8
                                  "Slider1.Value = 1e400",             // line 9
                                  "CheckCode.Value = 1",
                                  "HiLow_button(1).Value = -1",
                                  "garbage line",
                              }));

    program->setups.LoadSetupClick(1);

    EXPECT_EQ(form().Device.ListIndex(), device);
    EXPECT_EQ(form().Voltage_button.Chosen(), 1);
    EXPECT_EQ(form().VerifyAfterProgramming.Value, 0);
    // Three slider lines were refused, 21, -1 and 1e400, and none may be clamped to the nearest
    // end of the range.
    EXPECT_EQ(form().Slider1.Value(), 10);
    // This line stands after all the bad ones, so its 1 shows that a skipped line does not end the
    // restore.
    EXPECT_EQ(form().CheckCode.Value, 1);
    EXPECT_EQ(form().HiLow_button.Chosen(), 1);
    const std::string& log = Log();
    // The tag ends in a colon, so a line number cannot match the start of a longer one. Searching
    // again from one past the first hit proves that there is no second message for the line.
    for (int line : {2, 3, 4, 5, 6, 7, 8, 9}) {
        const std::string tag = "VXSetup1.INI line " + std::to_string(line) + ": ";
        const std::size_t at = log.find(tag);
        ASSERT_NE(at, std::string::npos) << "line " << line << "\n" << log;
        EXPECT_EQ(log.find(tag, at + 1), std::string::npos) << "line " << line;
    }
    EXPECT_EQ(log.find("VXSetup1.INI line 10: "), std::string::npos);
    EXPECT_EQ(log.find("VXSetup1.INI line 12: "), std::string::npos);
    EXPECT_NE(log.find("SETUP RESTORED FROM VXSetup1.INI"), std::string::npos);
}

TEST_F(SetupFilesTest, MissingOrEmptySlotFileIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        bool createEmpty;
        const char* says;
    };
    const Case cases[] = {
        {"deleted after the menu opened", false, "was not found"},
        {"empty file", true, "is empty"},
    };
    for (const Case& c : cases) {
        NewProgram();
        // A valid file is needed first so that the menu enables the item. It is removed or emptied
        // only afterwards, which leaves the menu out of date at the click.
        WriteFile("VXSetup2.INI", Lines({"SetupName = soon gone", "CheckData.Value = 1"}));
        program->setups.Setup_Click();
        ASSERT_TRUE(form().LoadSetups[1].Enabled) << c.name;
        fs::remove("VXSetup2.INI");
        if (c.createEmpty)
            WriteFile("VXSetup2.INI", "");
        form().CheckData.Value = 0;
        // The log is copied here so that the text added by the click can be cut off and checked by
        // itself.
        const std::string logBefore = Log();
        const std::size_t boxes = platform.messageBoxes.size();

        form().LoadSetups[1].PerformClick();

        ASSERT_EQ(platform.messageBoxes.size(), boxes + 1) << c.name;
        const std::string& text = platform.messageBoxes.back().text;
        EXPECT_NE(text.find("VXSetup2.INI"), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(platform.messageBoxes.back().buttons, MsgButtons::Ok) << c.name;
        // Exactly one log line, the same message; no restore markers.
        ASSERT_EQ(Log().substr(0, logBefore.size()), logBefore) << c.name;
        const std::string added = Log().substr(logBefore.size());
        EXPECT_NE(added.find(text), std::string::npos) << c.name << ": " << added;
        EXPECT_EQ(added.find(">>>>"), std::string::npos) << c.name;
        // The search starts at 2 to pass over a line break that may open the added text; a break
        // found later would mean a second log line.
        EXPECT_EQ(added.find("\r\n", 2), std::string::npos) << c.name << ": " << added;
        EXPECT_EQ(form().CheckData.Value, 0) << c.name;
    }
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

using StoredSetupTest = test::SetupFixture;

// A setup stored before the catalog grew names its device by row number;
// every row up to 38 still means the device it meant then (row 38, listed
// but refused, still leaves nothing selected).
TEST_F(StoredSetupTest, ASetupNamingAnEarlyRowRestoresTheSameDevice) {
    // An empty device name marks a row that the list refuses, and the loop then expects index -1
    // and an empty device code.
    struct Case {
        int row;
        const char* device;  // "" = refused, nothing selected
    };
    const Case cases[] = {
        {1, "Eprom 2732A"},
        {10, "Eprom 27C256"},
        {19, "Eprom 27C080"},
        {31, "Eeprom XICOR X28C256"},
        {34, "Eeprom 24C08 Serial (8 pins)"},
        {35, "Eeprom 24C16 Serial (8 pins)"},
        {36, "Eeprom 24C32 Serial (8 pins)"},
        {37, "Eeprom 24C256 Serial (8 pins)"},
        {38, ""},
    };
    for (const Case& c : cases) {
        // A new program for each row keeps the device of the previous case from standing in for a
        // restore that did nothing.
        NewProgram();
        WriteFile("VXSetup4.INI",
                  "SetupName = stored earlier\r\nDevice.Index = " + std::to_string(c.row) + "\r\n");
        program->setups.Setup_Click();
        ASSERT_TRUE(form().LoadSetups[3].Enabled) << c.row;
        form().LoadSetups[3].PerformClick();
        if (*c.device == '\0') {
            EXPECT_EQ(form().Device.ListIndex(), -1) << c.row;
            EXPECT_EQ(selection().DeviceCode, "") << c.row;
        } else {
            EXPECT_EQ(form().Device.ListIndex(), c.row) << c.device;
            EXPECT_EQ(selection().SelectedDeviceName, c.device) << c.row;
        }
    }
}

// Stored setups keep the device by its row number: every row of the
// delivered catalog keeps its number, the opened flash rows restore, and
// the rows added after it restore too.
TEST_F(SetupFilesTest, DeviceRowsRestoreTheSameDevice) {
    struct Case {
        int row;
        const char* name;
    };
    const Case cases[] = {
        {10, "Eprom 27C256"},         {20, "Eprom 27C080 OTP"},
        {21, "Flash Atmel AT29C256"}, {25, "Flash AMD AM29F040"},
        {31, "Eeprom XICOR X28C256"}, {36, "Eeprom 24C32 Serial (8 pins)"},
        {47, "Flash SST SST39SF040"},
    };
    // One program restores the rows in turn, so each load also has to replace the device chosen by
    // the one before. Calling LoadSetupRot with the file name goes past the menu.
    for (const Case& c : cases) {
        WriteFile("VXSetup1.INI",
                  Lines({"SetupName = x", "Device.Index = " + std::to_string(c.row)}));
        program->setups.LoadSetupRot("VXSetup1.INI");
        EXPECT_EQ(form().Device.ListIndex(), c.row) << c.name;
        EXPECT_EQ(selection().SelectedDeviceName, c.name) << c.row;
    }
}

}  // namespace
}  // namespace voltrix
