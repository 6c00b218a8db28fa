// A setup save and restore on the virtual board, for the behaviour corpus:
// voltrix-cli has no setup command, so this program clicks the Setup menu
// as an operator would. One program saves slot 2 from chosen controls; a
// fresh program on the same board puts the controls elsewhere and loads the
// slot back. Both logs, the message boxes and the restored controls go to
// standard output; the setup file is written to the working folder.
//
//   voltrix_behaviour_setups TRACE.vcd

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "app/program.h"
#include "front/board_choice.h"
#include "sim/virtual_clock.h"
#include "support/fake_platform.h"

namespace voltrix {
namespace {

// The scripted platform, with time taken from the virtual board's clock as
// voltrix-cli takes it, so the board sees every wait.
class BoardClockPlatform : public test::FakePlatform {
  public:
    explicit BoardClockPlatform(sim::VirtualClock& clock) : clock_(clock) {}
    void Sleep(int ms) override { clock_.AdvanceMs(ms); }
    void WaitNs(std::uint64_t ns) override { clock_.AdvanceNs(ns); }
    std::uint64_t MonotonicNs() override { return clock_.NowNs(); }

  private:
    sim::VirtualClock& clock_;
};

int DeviceIndex(const MainForm& form, const std::string& name) {
    for (std::size_t i = 0; i < form.Device.List.size(); ++i) {
        const std::string& entry = form.Device.List[i];
        if (entry.find(name) != std::string::npos && entry.find("N/A") == std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

void PrintGroup(std::ostream& out, const char* name, const OptionGroup& group) {
    out << name << " = " << group.Chosen() << "\n";
}

void PrintControls(std::ostream& out, const MainForm& f) {
    out << "Device.ListIndex = " << f.Device.ListIndex() << "\n";
    out << "Device.Text = " << f.Device.Text << "\n";
    PrintGroup(out, "Voltage_button", f.Voltage_button);
    out << "CheckBlankPriorProgramming.Value = " << f.CheckBlankPriorProgramming.Value << "\n";
    out << "VerifyAfterProgramming.Value = " << f.VerifyAfterProgramming.Value << "\n";
    PrintGroup(out, "LPTSelection", f.LPTSelection);
    out << "PortSelected.Text = " << f.PortSelected.Text() << "\n";
    PrintGroup(out, "HiLow_button", f.HiLow_button);
    out << "Slider1.Value = " << f.Slider1.Value() << "\n";
    out << "CheckCode.Value = " << f.CheckCode.Value << "\n";
    out << "CheckData.Value = " << f.CheckData.Value << "\n";
    out << "FileNameCodeText.Caption = " << f.FileNameCodeText.Caption << "\n";
    for (std::size_t i = 0; i < f.LoadSetups.size(); ++i)
        out << f.LoadSetups[i].Name << " = " << f.LoadSetups[i].Caption
            << (f.LoadSetups[i].Enabled ? "" : " (disabled)") << "\n";
}

void PrintRun(std::ostream& out, const char* title, const Program& program,
              const test::FakePlatform& platform) {
    out << "== " << title << " log\n" << program.form.SystemLog.Text();
    if (!program.form.SystemLog.Text().empty() && program.form.SystemLog.Text().back() != '\n')
        out << "\n";
    out << "== " << title << " message boxes\n";
    for (const auto& box : platform.messageBoxes)
        out << "[" << box.title << "] " << box.text << "\n";
    out << "== " << title << " input boxes\n";
    for (const auto& [prompt, boxTitle] : platform.inputBoxes)
        out << "[" << boxTitle << "] " << prompt << "\n";
}

// One start of the program on the board, as one session of the window.
struct Session {
    explicit Session(BoardSession& board)
        : platform(*board.virtualClock),
          program(std::make_unique<Program>(platform, *board.port)),
          form(program->form) {
        program->Start();
    }
    BoardClockPlatform platform;
    std::unique_ptr<Program> program;
    MainForm& form;
};

int Record(const std::string& traceFile) {
    BoardOptions options;
    options.boardText = "virtual";
    options.chip = "27C256";
    options.traceFile = traceFile;
    std::string error;
    auto board = OpenBoard(options, "virtual", error);
    if (!board || !board->virtualClock) {
        std::cerr << "voltrix_behaviour_setups: " << error << "\n";
        return 1;
    }
    {
        Session save(*board);
        MainForm& f = save.form;
        f.Device.SetListIndex(DeviceIndex(f, "27C256"));
        f.Voltage_button.SetValue(1, true);
        f.CheckBlankPriorProgramming.Value = 1;
        f.VerifyAfterProgramming.Value = 1;
        f.HiLow_button.SetValue(2, true);
        f.Slider1.SetValue(7);
        f.CheckCode.Value = 1;
        f.CheckData.Value = 0;
        save.platform.inputAnswers.push_back("Burn 27C256");
        f.SaveSetups[1].PerformClick();
        PrintRun(std::cout, "save", *save.program, save.platform);
    }
    {
        Session restore(*board);
        MainForm& f = restore.form;
        f.Device.SetListIndex(DeviceIndex(f, "2764"));
        f.Voltage_button.SetValue(0, true);
        f.HiLow_button.SetValue(0, true);
        f.Slider1.SetValue(18);
        f.CheckData.Value = 1;
        restore.program->setups.Setup_Click();
        f.LoadSetups[1].PerformClick();
        PrintRun(std::cout, "restore", *restore.program, restore.platform);
        std::cout << "== restored controls\n";
        PrintControls(std::cout, f);
    }
    if (const std::string problems = board->Close(); !problems.empty()) {
        std::cerr << "voltrix_behaviour_setups: " << problems << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace voltrix

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: voltrix_behaviour_setups TRACE.vcd\n";
        return 2;
    }
    return voltrix::Record(argv[1]);
}
