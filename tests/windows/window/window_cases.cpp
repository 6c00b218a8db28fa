// voltrix.exe under Wine: start-up, device rows, programming, a failed
// verify, Stop, editing, the closing question and the other windows.
#include <algorithm>

#include "operations/stopped_operation.h"
#include "support/board_program.h"
#include "windows/window/window_fixture.h"

#include <commctrl.h>

namespace voltrix::test {
namespace {

// Runs the program's window from outside, as a user would, and checks what its controls, log,
// status bar and files show. Each test starts a window of its own, makes sure it started, acts
// through the driver and reads the result back. The window works on its own time, so a test waits
// between acting and reading: for idleness, for a condition, or for a number of finished commands
// counted from a value taken before the action. Dialogs are waited for, checked and answered by
// button, and files are compared once the program has ended.
TEST_F(WindowTest, StartsWithTheBoardFoundAndEveryCommandOff) {
    auto w = Start();
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->WaitIdle());
    EXPECT_EQ(w->Text(w->Main()), kTitle);
    EXPECT_EQ(w->Text("VoltrixHardwareFound"), "MODEL 6 - PC port 378h");
    EXPECT_TRUE(w->Visible("PleaseSelect"));
    EXPECT_EQ(w->Text("Device"), "Please Select Device on this List");
    for (const char* name :
         {"Read_button", "Display_button", "Blank_button", "Program_button", "Verify_button",
          "EraseFlash_button", "EraseBeforeProgramming", "Voltage_button(1)"})
        EXPECT_FALSE(w->Enabled(name)) << name;
    EXPECT_TRUE(w->Enabled("Device"));
    EXPECT_FALSE(w->Visible("Stop_button"));
    // The start leaves the log empty: nothing went wrong, nothing was done.
    for (const std::string& line : w->LogLines())
        EXPECT_EQ(line, "");
}

TEST_F(WindowTest, FastOnTheCommandLineTicksFastSequences) {
    // Both cases run, so the tick is shown to come from the option and not from a default. The
    // driver lives for one turn of the loop, so the first is gone before the second starts.
    for (const bool fast : {false, true}) {
        auto w = Start(fast ? std::vector<std::wstring>{L"--fast"} : std::vector<std::wstring>{});
        ASSERT_TRUE(w->Started());
        ASSERT_TRUE(w->WaitIdle());
        EXPECT_EQ(w->Checked("FastSequences"), fast);
    }
}

// One window goes through all the rows, so a choice must also take back what the one before it
// enabled: from the 27C256 to the AM29F010, Voltage_button(1) has to go off and Voltage_button(0)
// on.
TEST_F(WindowTest, ChoosingARowEnablesTheControlsItsDeviceNeeds) {
    struct Row {
        const char* name;
        const char* sizeLine;
        const char* voltage;  // the only voltage it may take
        bool eraseFlash;      // Erase Flsh and "Erase before programming" offered
    };
    const Row rows[] = {
        {"Eprom 27C256", "Device Size is: 32768 Bytes, Initial VPP suggested: 12.5V",
         "Voltage_button(1)", false},
        {"Flash AMD AM29F010", "Device Size is: 131072 Bytes, Initial VPP suggested: 5V",
         "Voltage_button(0)", true},
        {"Eeprom 24C16 Serial (8 pins)", "Device Size is: 2048 Bytes, Initial VPP suggested: 5V",
         "Voltage_button(0)", true},
    };
    auto w = Start();
    ASSERT_TRUE(w->Started());
    for (const Row& row : rows) {
        ASSERT_TRUE(w->ChooseDevice(row.name)) << row.name;
        EXPECT_TRUE(w->LogHas(std::string("Device ") + row.name + " was Selected")) << row.name;
        EXPECT_TRUE(w->LogHas(row.sizeLine)) << row.name;
        EXPECT_FALSE(w->Visible("PleaseSelect")) << row.name;
        for (const char* name : {"Read_button", "Display_button", "Blank_button"})
            EXPECT_TRUE(w->Enabled(name)) << row.name << ": " << name;
        // Programming and verifying need a code file first.
        for (const char* name : {"Program_button", "Verify_button"})
            EXPECT_FALSE(w->Enabled(name)) << row.name << ": " << name;
        EXPECT_EQ(w->Enabled("EraseFlash_button"), row.eraseFlash) << row.name;
        EXPECT_EQ(w->Enabled("EraseBeforeProgramming"), row.eraseFlash) << row.name;
        // Offered does not mean ticked: on the rows that can be erased the box is enabled yet
        // still clear.
        EXPECT_FALSE(w->Checked("EraseBeforeProgramming")) << row.name;
        // Just one of the four may be enabled. For the 24C16 the expected answers are true, false,
        // false, false.
        for (const char* voltage :
             {"Voltage_button(0)", "Voltage_button(1)", "Voltage_button(2)", "Voltage_button(3)"})
            EXPECT_EQ(w->Enabled(voltage), std::string(voltage) == row.voltage)
                << row.name << ": " << voltage;
    }
}

TEST_F(WindowTest, LoadsAFileProgramsAndVerifiesAVirtual27C256) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    {
        auto w = StartWith(image);
        ASSERT_TRUE(w->Started());
        EXPECT_EQ(w->Text("FileNameCodeSize"), "(32768)");
        EXPECT_NE(w->Text("FileNameCodeText").find("IMAGE.BIN"), std::string::npos)
            << w->Text("FileNameCodeText");
        ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
        // The 16 characters are six address digits, the bar with its space, and the first four
        // bytes at two digits each.
        EXPECT_EQ(PageLine(*w, 0).substr(0, 16), "000000| " + HexByte(image[0]) +
                                                     HexByte(image[1]) + HexByte(image[2]) +
                                                     HexByte(image[3]))
            << w->Text("BufferDisplay");
        ASSERT_TRUE(RunCommand(*w, "Program_button"));
        EXPECT_TRUE(w->LogHas("Programming Device Successfull"));
        // The status bar keeps the command's time, on the board's clock.
        const std::string status = w->StatusText(1);
        // rfind from position 0 can match only at the very start, so this is a test for a prefix;
        // the time that follows is left open.
        EXPECT_EQ(status.rfind("Programming", 0), 0u) << status;
        EXPECT_NE(status.find(": total time "), std::string::npos) << status;
        EXPECT_NE(status.find(" (board time)"), std::string::npos) << status;
        ASSERT_TRUE(RunCommand(*w, "Verify_button"));
        EXPECT_TRUE(w->LogHas(kMatches));
        EXPECT_FALSE(w->Visible("DifferenceList"));
        // Posted, not sent, so that the test does not wait inside the window's own handler. The
        // exit has to come before socket.bin is read below.
        PostMessageW(w->Main(), WM_CLOSE, 0, 0);
        EXPECT_EQ(w->WaitExit(), 0);
    }
    // The virtual chip was saved as it was programmed.
    EXPECT_TRUE(folder_.Read("socket.bin") == std::string(image.begin(), image.end()));
}

TEST_F(WindowTest, AFailedVerifyListsItsDifferences) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    ASSERT_TRUE(RunCommand(*w, "Program_button"));
    // Two bytes of the buffer typed over after programming: the chip no
    // longer holds what the buffer does.
    const unsigned first = image[0] ^ 0x5A, second = image[1] ^ 0xA5;
    // Taken before typing, so that no keystroke is missed. Each hex digit counts as one command:
    // two bytes are four digits, hence the wait for before + 4.
    const std::uintptr_t before = w->CommandsDone();
    w->Type("BufferDisplay", Wide(HexByte(first) + HexByte(second)));
    ASSERT_TRUE(w->WaitCommands(before + 4));
    // An ASSERT, because the verify below would prove nothing if the typed bytes had not reached
    // the buffer.
    ASSERT_EQ(PageLine(*w, 0).substr(0, 12), "000000| " + HexByte(first) + HexByte(second));
    ASSERT_TRUE(RunCommand(*w, "Verify_button"));
    EXPECT_TRUE(w->LogHas(kDoesNotVerify));
    EXPECT_FALSE(w->LogHas(kMatches));
    ASSERT_TRUE(w->WaitFor([&] { return w->Visible("DifferenceList"); }));
    // XOR with a value other than zero always changes a byte, so both typed bytes differ from the
    // chip whatever the image holds there.
    EXPECT_NE(w->Text("DifferenceTitle").find("2 bytes differ"), std::string::npos)
        << w->Text("DifferenceTitle");
    // Address, buffer byte, chip byte. With 12h programmed at address 0, the typed value is 12h ^
    // 5Ah = 48h and the row reads 000000h, 48h, 12h.
    const std::vector<std::vector<std::string>> expected = {
        {"000000h", HexByte(first) + "h", HexByte(image[0]) + "h"},
        {"000001h", HexByte(second) + "h", HexByte(image[1]) + "h"},
    };
    EXPECT_EQ(w->ListRows("DifferenceList"), expected);
    // The failure leaves no bar standing halfway.
    EXPECT_EQ(SendMessageW(w->Control("ProgressBar1"), PBM_GETPOS, 0, 0), 0);
    EXPECT_NE(w->StatusText(1).find("Verifying failed after "), std::string::npos)
        << w->StatusText(1);
    // A picture is taken only when this variable names a file, and at this point because the list
    // of differences is on screen.
    const std::string shot = Env("VOLTRIX_WINDOW_SCREENSHOT");
    if (!shot.empty()) {
        EXPECT_TRUE(w->SaveScreenshot(Narrow(WindowsPath(shot))));
    }
}

TEST_F(WindowTest, GreysItsControlsWhileAnOperationRunsAndStops) {
    // 1 << 20 is 1048576 bytes, 32 times the image of the other tests, which leaves time to look
    // at the controls and press Stop while programming still runs.
    const std::vector<std::uint8_t> image = RandomBytes(1 << 20, 11);
    auto w = StartWith(image, L"27C801");
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C801"));
    w->Click("Program_button");
    HWND safety = w->WaitForDialog();
    ASSERT_TRUE(safety);
    EXPECT_EQ(w->Text(safety), "Safety Question");
    w->Answer(safety, IDOK);
    // The button is hidden while the window is idle, so its appearance marks the start of the
    // operation. Checked any earlier, the controls below could still be enabled.
    ASSERT_TRUE(w->WaitFor([&] { return w->Visible("Stop_button"); })) << w->Text("SystemLog");
    for (const char* name : {"Read_button", "Program_button", "Verify_button", "Device",
                             "Voltage_button(1)", "HiLow_button(0)", "CheckBlankPriorProgramming",
                             "Slider1", "TestHardware_button", "GotoAddress", "FindText"})
        EXPECT_FALSE(w->Enabled(name)) << name;
    // These must stay usable during the operation: without Stop_button there would be no way to
    // end it in this test.
    for (const char* name : {"Stop_button", "SystemLog", "ProgressBar1"})
        EXPECT_TRUE(w->Enabled(name)) << name;
    // The status bar follows the operation while it runs.
    EXPECT_TRUE(w->WaitFor([&] { return w->StatusText(1).rfind("Programming  ", 0) == 0; }))
        << w->StatusText(1);
    w->Click("Stop_button");
    ASSERT_TRUE(w->WaitIdle());
    EXPECT_TRUE(w->LogHas(kOperationStoppedMessage));
    EXPECT_NE(w->StatusText(1).find("Programming stopped at "), std::string::npos)
        << w->StatusText(1);
    // This line would be in the log had programming reached its end before the click took effect,
    // so its absence shows that the stop cut the operation short.
    EXPECT_FALSE(w->LogHas("Programming Device Successfull"));
    EXPECT_TRUE(w->Enabled("Program_button"));
    EXPECT_TRUE(w->Enabled("Device"));
}

TEST_F(WindowTest, AnEditIsUndoneAndRedone) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    const std::string before = PageLine(*w, 0);
    const std::string typed = HexByte(image[0] ^ 0xFF);
    // One starting value serves the whole test: the two typed digits bring the count to start + 2,
    // the undo to start + 3 and the redo to start + 4.
    const std::uintptr_t start = w->CommandsDone();
    w->Type("BufferDisplay", Wide(typed));
    ASSERT_TRUE(w->WaitCommands(start + 2));
    EXPECT_EQ(PageLine(*w, 0).substr(8, 2), typed);
    // The "* " before the title marks unsaved edits. Undoing back to the loaded bytes has to clear
    // it, and the redo has to bring it back.
    EXPECT_EQ(w->Text(w->Main()), "* " + kFileTitle);
    // A single undo takes back both digits: the line must equal the one read before typing, not
    // one with half a byte changed.
    w->Command("mnuEditUndo");
    ASSERT_TRUE(w->WaitCommands(start + 3));
    EXPECT_EQ(PageLine(*w, 0), before);
    EXPECT_EQ(w->Text(w->Main()), kFileTitle);
    w->Command("mnuEditRedo");
    ASSERT_TRUE(w->WaitCommands(start + 4));
    EXPECT_EQ(PageLine(*w, 0).substr(8, 2), typed);
    EXPECT_EQ(w->Text(w->Main()), "* " + kFileTitle);
}

TEST_F(WindowTest, CtrlQWithUnsavedEditsAsksBeforeItEnds) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    const std::uintptr_t before = w->CommandsDone();
    // One digit is only half a byte, and that already has to count as an unsaved edit.
    w->Type("BufferDisplay", L"0");
    ASSERT_TRUE(w->WaitCommands(before + 1));
    // Without the mark there would be nothing to ask about, and the wait for the question below
    // would fail for the wrong reason.
    ASSERT_EQ(w->Text(w->Main()).rfind("* ", 0), 0u) << w->Text(w->Main());
    // Cancel: the window stays, the edit with it.
    w->PressKeys({VK_CONTROL}, 'Q');
    HWND question = w->WaitForDialog();
    ASSERT_TRUE(question);
    EXPECT_EQ(w->Text(question), "Unsaved Changes");
    EXPECT_NE(w->DialogText(question).find("Save it before leaving?"), std::string::npos)
        << w->DialogText(question);
    w->Answer(question, IDCANCEL);
    ASSERT_TRUE(w->WaitIdle());
    EXPECT_TRUE(IsWindow(w->Main()));
    EXPECT_EQ(w->Text(w->Main()).rfind("* ", 0), 0u);
    // No: the program ends without saving.
    w->PressKeys({VK_CONTROL}, 'Q');
    // The cancelled edit is still unsaved, so the same keys must ask again. This is a new dialog,
    // and the handle of the answered one must not be used for it.
    question = w->WaitForDialog();
    ASSERT_TRUE(question);
    w->Answer(question, IDNO);
    EXPECT_EQ(w->WaitExit(), 0);
    // Read after the exit, when the program can no longer write to it. The file must still hold
    // the loaded image without the typed digit.
    EXPECT_EQ(folder_.Read("image.bin"), std::string(image.begin(), image.end()));
}

TEST_F(WindowTest, GoToFindAndFillWorkOnTheCodeBuffer) {
    std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    const std::uint8_t marker[] = {0xCA, 0xFE, 0x00, 0x42};
    // Four known bytes give the search a sure target. A line shows 16 bytes, so the one that holds
    // 1234h begins at 1230h.
    std::copy(std::begin(marker), std::end(marker), image.begin() + 0x1234);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    // Go to an address: its page is shown.
    std::uintptr_t done = w->CommandsDone();
    SetWindowTextW(w->Control("GotoAddress"), L"7F00h");
    w->PressEnter("GotoAddress");
    // done moves on with each step, since Enter in either box counts as one command.
    ASSERT_TRUE(w->WaitCommands(++done));
    EXPECT_FALSE(PageLine(*w, 0x7F00).empty()) << w->Text("BufferDisplay");
    // A byte sequence is found, from the page shown round to the start.
    SetWindowTextW(w->Control("FindText"), L"CA FE 00 42");
    w->PressEnter("FindText");
    ASSERT_TRUE(w->WaitCommands(++done));
    EXPECT_FALSE(PageLine(*w, 0x1230).empty()) << w->Text("BufferDisplay");
    // The page shown is the one with 7F00h, well past the marker at 1234h, so the search can reach
    // it only by going round, and the answer has to say so.
    EXPECT_EQ(w->Text("FindAnswer"), "Found at 1234h (from the start)");
    // Edit > Fill asks for the range and the value, then fills.
    w->Command("mnuEditFill");
    HWND fill = w->WaitForDialog();
    ASSERT_TRUE(fill);
    EXPECT_EQ(w->Text(fill), "Fill");
    const wchar_t* answers[] = {L"1230", L"123F", L"5A"};
    // Fields 300, 301 and 302 take the first address, the last address and the value, here as bare
    // hex digits. The last address is included: 1230 to 123F is 16 bytes, one whole line.
    for (int i = 0; i < 3; ++i)
        SetWindowTextW(GetDlgItem(fill, 300 + i), answers[i]);
    w->Answer(fill, IDOK);
    // The menu's own click, then the fill.
    ASSERT_TRUE(w->WaitCommands(done + 2));
    // From column 8, after the address and the bar, 35 characters are four groups of eight digits
    // and the three spaces between them.
    EXPECT_EQ(PageLine(*w, 0x1230).substr(8, 35), "5A5A5A5A 5A5A5A5A 5A5A5A5A 5A5A5A5A");
    EXPECT_EQ(w->Text(w->Main()), "* " + kFileTitle);
}

TEST_F(WindowTest, ToolsRangeShowsTheRangeBesideTheDeviceUntilAnotherIsChosen) {
    auto w = Start();
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    EXPECT_FALSE(w->Visible("DeviceRange"));
    std::uintptr_t done = w->CommandsDone();
    w->Command("mnuToolsRange");
    HWND range = w->WaitForDialog();
    ASSERT_TRUE(range);
    EXPECT_EQ(w->Text(range), "Range");
    // It proposes the whole device.
    EXPECT_EQ(w->Text(GetDlgItem(range, 300)), "0h");
    // The end is the last address, not the size: 32768 bytes end at 7FFFh.
    EXPECT_EQ(w->Text(GetDlgItem(range, 301)), "7FFFh");
    // The two ends are written in different ways, 0x in front and h behind, and both have to be
    // read as hex. 100h to 1FFh, ends included, is 256 bytes.
    SetWindowTextW(GetDlgItem(range, 300), L"0x100");
    SetWindowTextW(GetDlgItem(range, 301), L"1FFh");
    w->Answer(range, IDOK);
    // The menu's own click, then the range.
    ASSERT_TRUE(w->WaitCommands(done + 2));
    EXPECT_TRUE(w->Visible("DeviceRange"));
    EXPECT_EQ(w->Text("DeviceRange"), "Range 0100h-01FFh (256 bytes)");
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C512"));
    // The range belonged to the 27C256, so it must not stay beside the new device. The label is
    // polled, as it may go a little after the choice is made.
    EXPECT_TRUE(w->WaitFor([&] { return !w->Visible("DeviceRange"); }));
}

TEST_F(WindowTest, TheAboutBoxOpensFromHelpAndClosesWithOk) {
    auto w = Start();
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->WaitIdle());
    w->Command("mnuHelpAbout");
    HWND about = w->WaitForDialog();
    ASSERT_TRUE(about);
    wchar_t windowClass[64] = {};
    // The class tells this window from a plain message box, which would have an OK button too.
    GetClassNameW(about, windowClass, 64);
    EXPECT_EQ(Narrow(windowClass), "VoltrixAboutBox");
    EXPECT_EQ(w->Text(GetDlgItem(about, IDOK)), "OK");
    w->Answer(about, IDOK);
    // The handle itself must be gone, not just hidden, unlike the second hex window, which is kept
    // after closing.
    EXPECT_TRUE(w->WaitFor([&] { return !IsWindow(about); }));
    EXPECT_TRUE(w->WaitIdle());
    // The window takes commands again.
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
}

// Help > Device Information shows the selected device's facts in a box.
TEST_F(WindowTest, DeviceInformationShowsTheSelectedDevicesFacts) {
    auto w = Start();
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    w->Command("mnuHelpDeviceInfo");
    HWND box = w->WaitForDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(w->Text(box), "Device Information");
    // The text is searched for pieces, so the box may say more than these facts. On a failure the
    // whole text is printed beside the missing one.
    const std::string text = w->DialogText(box);
    for (const char* fact :
         {"Device:    Eprom 27C256 (row 10)", "Algorithm: P27256_040", "VPP pin 1 (socket 3)"})
        EXPECT_NE(text.find(fact), std::string::npos) << fact << "\n" << text;
    w->Answer(box, IDOK);
    EXPECT_TRUE(w->WaitIdle());
}

TEST_F(WindowTest, TheSecondHexWindowOpensAndClosesWithItsForm) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    const std::uintptr_t before = w->CommandsDone();
    w->Click("Command1");
    ASSERT_TRUE(w->WaitCommands(before + 1));
    HWND second = w->OpenDialog();
    ASSERT_TRUE(second);
    wchar_t windowClass[64] = {};
    GetClassNameW(second, windowClass, 64);
    EXPECT_EQ(Narrow(windowClass), "VoltrixDisplayWindow");
    EXPECT_EQ(w->Text(second), "Form1");
    // Its page shows the code buffer's first bytes.
    EXPECT_NE(w->Text(GetDlgItem(second, 601)).find(HexByte(image[0]) + HexByte(image[1])),
              std::string::npos)
        << w->Text(GetDlgItem(second, 601));
    PostMessageW(second, WM_CLOSE, 0, 0);
    // Closing only has to hide the window, so visibility is what is polled here. IsWindow would
    // still be true for a hidden window.
    EXPECT_TRUE(w->WaitFor([&] { return !IsWindowVisible(second); }));
    // Closed, it opens again with the next click.
    w->Click("Command1");
    ASSERT_TRUE(w->WaitCommands(before + 2));
    // The same handle as before: the window must come back, and one destroyed and made anew would
    // fail here.
    EXPECT_TRUE(IsWindowVisible(second));
}

TEST_F(WindowTest, AnOpenedFileIsTheNewestRecentFileNextTime) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    {
        auto w = StartWith(image);
        ASSERT_TRUE(w->Started());
        PostMessageW(w->Main(), WM_CLOSE, 0, 0);
        // The first run must have ended in good order before the second starts, since the list has
        // to outlast the program.
        ASSERT_EQ(w->WaitExit(), 0);
    }
    // The next start lists it first; its entry opens it again.
    auto w = Start();
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->WaitIdle());
    const std::uintptr_t before = w->CommandsDone();
    // This run was started without a file, so the log line checked below can come only from the
    // recent entry.
    w->Command("mnuFileRecent1");
    ASSERT_TRUE(w->WaitCommands(before + 1));
    EXPECT_TRUE(w->LogHas("image.bin - was read into Buffer. 32768 bytes long."))
        << w->Text("SystemLog");
}

// A recent file opened over edits that are not saved asks first, as File >
// Open Code does: Cancel keeps the edits.
TEST_F(WindowTest, ARecentFileOverUnsavedEditsAsksFirst) {
    const std::vector<std::uint8_t> image = RandomBytes(32768, 7);
    auto w = StartWith(image);
    ASSERT_TRUE(w->Started());
    ASSERT_TRUE(w->ChooseDevice("Eprom 27C256"));
    std::uintptr_t done = w->CommandsDone();
    w->Type("BufferDisplay", L"0");
    ASSERT_TRUE(w->WaitCommands(++done));
    ASSERT_EQ(w->Text(w->Main()).rfind("* ", 0), 0u) << w->Text(w->Main());
    // The file opened at the start is itself the newest entry, so no earlier run is needed.
    // Opening it again would put the loaded bytes over the typed digit.
    w->Command("mnuFileRecent1");
    HWND question = w->WaitForDialog();
    ASSERT_TRUE(question);
    EXPECT_EQ(w->Text(question), "Unsaved Changes");
    EXPECT_NE(w->DialogText(question).find("over it?"), std::string::npos)
        << w->DialogText(question);
    w->Answer(question, IDCANCEL);
    ASSERT_TRUE(w->WaitIdle());
    // The mark must still stand: Cancel neither loads the file nor drops the edit.
    EXPECT_EQ(w->Text(w->Main()).rfind("* ", 0), 0u) << w->Text(w->Main());
}

}  // namespace
}  // namespace voltrix::test
