#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "buffers/hex_line.h"
#include "support/fake_platform.h"
#include "support/recording_port.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

// A program on the fake platform whose program folder is a fresh temporary
// folder, so no port/model file of another run is read or left behind.
struct Started {
    explicit Started(test::FakePlatform& p) : program(p, port) { p.programDirectory = folder; }
    test::TempFolder temp;
    std::string folder = temp.path().string();
    test::RecordingPort port;
    Program program;
};

TEST(StartupTest, EmptySettingsStoreGivesDefaultGeometry) {
    test::FakePlatform platform;
    Started st(platform);
    st.program.Start();
    EXPECT_EQ(st.program.form.Left, 100);
    EXPECT_EQ(st.program.form.Top, 100);
    EXPECT_EQ(st.program.form.Width, 100);
    EXPECT_EQ(st.program.form.Height, 6500);
}

TEST(StartupTest, StoredGeometryIsUsedAndGarbageFallsBackPerValue) {
    test::FakePlatform platform;
    platform.settings["Settings/MainLeft"] = "1500";
    platform.settings["Settings/MainTop"] = "12abc";
    platform.settings["Settings/MainWidth"] = "";
    platform.settings["Settings/MainHeight"] = "99999999999999999999";
    Started st(platform);
    st.program.Start();
    EXPECT_EQ(st.program.form.Left, 1500);
    EXPECT_EQ(st.program.form.Top, 100);
    EXPECT_EQ(st.program.form.Width, 100);
    EXPECT_EQ(st.program.form.Height, 6500);
}

TEST(StartupTest, StateAfterStartUp) {
    test::FakePlatform platform;
    Started st(platform);
    st.program.Start();
    const BoardRegisters& board = st.program.regs.board;
    EXPECT_EQ(st.program.selection.PortSettleCount, 0);
    EXPECT_EQ(st.program.selection.ProgramPulseCount, 0);
    EXPECT_EQ(st.program.selection.ExtraPulseCount, 0);
    EXPECT_EQ(st.program.selection.DeviceCode, "");
    EXPECT_EQ(st.program.buffers.CodeLength, 0);
    EXPECT_EQ(board.PageSize, 256);
    EXPECT_EQ(board.BankSize, 65536);
    EXPECT_EQ(std::string(kPrintableChars).size(), 91u);
    EXPECT_EQ(std::string(kPrintableChars).find(' '), std::string::npos);
    EXPECT_EQ(st.program.selection.MidAddressMap[200], 200);
    EXPECT_EQ(st.program.selection.HighAddressMap[7], 7);
    // The log is empty when the window appears, whatever the search logged.
    EXPECT_EQ(st.program.form.SystemLog.Text(), "");
    EXPECT_EQ(st.program.form.VScroll1.Max, 0);
    ASSERT_FALSE(platform.sounds.empty());
    EXPECT_EQ(platform.sounds.back(), st.folder + "/init.wav");
    EXPECT_EQ(st.program.form.Caption,
              "VOLTRIX-6 Eprom Programmer - KELVANE Research Inc. - www.kelvane.com");
}

TEST(StartupTest, ShutdownSavesGeometryUnlessMinimized) {
    for (bool minimized : {false, true}) {
        test::FakePlatform platform;
        platform.settings["Settings/MainLeft"] = "300";
        Started st(platform);
        st.program.Start();
        st.program.form.Left = 4500;
        st.program.form.Width = 9000;
        st.program.form.State = minimized ? WindowState::Minimized : WindowState::Normal;
        st.program.Stop();
        EXPECT_EQ(platform.settings["Settings/MainLeft"], minimized ? "300" : "4500")
            << "minimized=" << minimized;
        EXPECT_EQ(platform.settings.count("Settings/MainWidth"), minimized ? 0u : 1u)
            << "minimized=" << minimized;
    }
}

}  // namespace
}  // namespace voltrix
