/*
 * Runs the hardware classes without the program around them and checks what they report through
 * the display interface. A search or a forced model drives the detector and registers against a
 * simulated board, and the recording display keeps the resulting calls as text in the order they
 * came. The tests compare that list with the expected one, then check that a window model standing
 * beside the hardware still equals a newly built one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "base/buffer_state.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "hardware/board_display.h"
#include "hardware/byte_reader.h"
#include "hardware/detector.h"
#include "hardware/port_model_file.h"
#include "hardware/registers.h"
#include "hardware/timing.h"
#include "hardware_fixture.h"
#include "sim/virtual_board.h"
#include "support/fake_platform.h"
#include "support/log_only_reporter.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

// Every call the hardware makes on its display, as text.
class RecordingDisplay final : public BoardDisplay {
  public:
    void ShowPortFound(std::int16_t port) override { calls.push_back("port " + Hex(port)); }
    void ShowModelFound(int model, std::int16_t port) override {
        calls.push_back("model " + std::to_string(model) + " at " + Hex(port));
    }
    void ShowModelForced(int model) override { calls.push_back("forced " + std::to_string(model)); }
    void ToggleProgramIndicator() override { calls.push_back("toggle"); }

    std::vector<std::string> calls;

  private:
    static std::string Hex(std::int16_t port) {
        // Room for seven digits and the terminator; a port such as 0x3BC needs three. The text has
        // no 0x prefix, so the expected calls read "port 3BC".
        char text[8];
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(port));
        return text;
    }
};

// The hardware subsystem on its own: no Program, no roof. The window model
// is there only because the context still carries it; the hardware must
// leave it as it was built.
struct HardwareAlone {
    explicit HardwareAlone(PortIo& port) : board(port) {
        platform.programDirectory = folder.path().string();
    }

    // Members are built in the order declared here. The context refers to the state objects above
    // it and the hardware classes refer to the context, so moving a line can hand out a reference
    // to something not built yet.
    test::TempFolder folder;
    test::FakePlatform platform;
    PortIo& board;
    State s;
    BufferState buffers;
    SelectionState selection;
    MainForm form;
    test::CountProgress progress;
    Context ctx{s, board, progress, buffers, selection};
    RecordingDisplay display;
    test::LogOnlyReporter report;
    Timing timing{ctx, platform};
    Registers regs{ctx, timing, display};
    ByteReader reader{ctx, regs, timing};
    // The port file and the detector refer to each other, so this one is given the detector before
    // it is constructed. Its constructor must do no more than keep the reference.
    PortModelFile portFile{ctx, platform, platform, report, regs, detector};
    Detector detector{ctx, platform, report, display, regs, timing, reader, portFile};
};

void ExpectWindowUntouched(const MainForm& form) {
    // Comparing with a fresh form keeps the default captions and colours out of this test, so they
    // can change without breaking it.
    const MainForm built;
    EXPECT_EQ(form.VoltrixHardwareFound.Caption, built.VoltrixHardwareFound.Caption);
    EXPECT_EQ(form.VoltrixHardwareFound.ForeColor, built.VoltrixHardwareFound.ForeColor);
    EXPECT_EQ(form.Ready_label.ForeColor, built.Ready_label.ForeColor);
    EXPECT_EQ(form.Program_label.ForeColor, built.Program_label.ForeColor);
    EXPECT_EQ(form.PortSelected.Text(), built.PortSelected.Text());
    EXPECT_EQ(form.ProgressBar1.Max, built.ProgressBar1.Max);
    EXPECT_EQ(form.SystemLog.Text(), built.SystemLog.Text());
}

TEST(BoardDisplayTest, SearchShowsPortThenModelAndLeavesTheWindowAlone) {
    struct Case {
        int model;
        std::uint16_t base;
        std::vector<std::string> calls;
    };
    // Each model sits on a different port, so a search that reported a fixed port or model would
    // fail at least two of the cases.
    const Case cases[] = {
        {4, 0x378, {"port 378", "model 4 at 378"}},
        {5, 0x278, {"port 278", "model 5 at 278"}},
        {6, 0x3BC, {"port 3BC", "model 6 at 3BC"}},
    };
    for (const Case& c : cases) {
        sim::VirtualBoard board(c.model, c.base);
        // A new board and new hardware per case keep the recorded calls and the found model from
        // carrying over.
        HardwareAlone hw(board);
        hw.detector.SearchPorts();
        EXPECT_EQ(hw.display.calls, c.calls) << "model " << c.model;
        EXPECT_EQ(hw.s.HardwareModel, c.model);
        EXPECT_EQ(hw.s.PortBase, static_cast<std::int16_t>(c.base));
        // The reset after the search starts the progress count anew.
        EXPECT_EQ(hw.progress.Max(), 100);
        ExpectWindowUntouched(hw.form);
    }
}

TEST(BoardDisplayTest, NoBoardShowsNothing) {
    test::EmptyPorts nothing;
    HardwareAlone hw(nothing);
    hw.detector.SearchPorts();
    // An empty list also rules out a port being announced before its model is known, since
    // ShowPortFound would have left an entry.
    EXPECT_TRUE(hw.display.calls.empty());
    EXPECT_EQ(hw.s.HardwareModel, 0);
    ExpectWindowUntouched(hw.form);
}

TEST(BoardDisplayTest, ForcedModelAndLampBlinkGoToTheDisplay) {
    sim::VirtualBoard board(6, 0x378);
    HardwareAlone hw(board);
    // No search runs here, so the port base, decoding tables and register maps it would rely on
    // are set by hand before the model is forced.
    hw.s.PortBase = 0x378;
    hw.reader.BuildDecodingTables();
    hw.regs.InitRegisterMaps();
    // The simulated board is a model 6, yet the forced number is the one that must be shown and
    // logged.
    hw.detector.ForceModel(5);
    hw.regs.ToggleProgramLed();
    hw.regs.ToggleProgramLed();
    EXPECT_EQ(hw.display.calls, (std::vector<std::string>{"forced 5", "toggle", "toggle"}));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // last log line begins with the model name.
    EXPECT_EQ(hw.report.log.back().rfind("VOLTRIX-5", 0), 0u);
    ExpectWindowUntouched(hw.form);
}

}  // namespace
}  // namespace voltrix
