#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "sim/eprom_chip.h"
#include "sim/virtual_board.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace voltrix::test {

// The platform of a board test: the fake, plus a check at every Refresh()
// that the progress bar stays within its range. Sleeps and waits pass on the
// board's virtual clock, as they do with the virtual board in the front ends.
class BoardPlatform : public FakePlatform {
  public:
    void Refresh() override;
    void Sleep(int ms) override;
    void WaitNs(std::uint64_t ns) override;
    std::uint64_t MonotonicNs() override;
    std::uint64_t ReadingNs(ClockReading reading) override;
    // With ownQuestions the questions are answered as a front end of its
    // own would, with no message box: each is noted in questionsAsked and
    // answered by safetyAnswer or unsavedAnswer.
    bool ConfirmSafety(const std::string& text) override;
    UnsavedEditsAnswer AskUnsavedEdits(const std::string& text) override;
    bool ownQuestions = false;
    bool safetyAnswer = true;
    UnsavedEditsAnswer unsavedAnswer = UnsavedEditsAnswer::Cancel;
    std::vector<std::string> questionsAsked;
    // Called at every Refresh() and Sleep(): the points where a long
    // operation pauses, and where a test can act in its middle.
    std::function<void()> onPause;
    const MainForm* form = nullptr;
    sim::VirtualBoard* board = nullptr;
    int progressOverruns = 0;
    // Waits longer than this pass only this long: a wait cut short or
    // deleted, as a fault in the timing code would leave it.
    std::uint64_t longestWaitNs = UINT64_MAX;
};

// A started program on the fake platform and a virtual board (model 6 at
// 378h unless told otherwise), with its program folder in a temporary
// directory and the start-up's boxes, sounds and log forgotten.
class BoardProgram {
  public:
    explicit BoardProgram(int model = 6);
    ~BoardProgram();
    BoardProgram(const BoardProgram&) = delete;
    BoardProgram& operator=(const BoardProgram&) = delete;

    // Puts the named chip (a chip-factory name) with faults in the socket;
    // returns it as an EPROM, or nullptr for other chips.
    sim::EpromChip* Insert(const std::string& chip, const std::vector<std::string>& faults = {});
    // Selects the list entry whose text without padding is name.
    void Select(const std::string& name);
    // The same, then the voltage option that lies in the row's datasheet
    // range (12.5 V, 21 V or 25 V), as an operator who read it would choose.
    void SelectAtDatasheetVoltage(const std::string& name);
    // Fills the code buffer as a loaded file of that many bytes would.
    void LoadCode(const std::vector<std::uint8_t>& bytes);

    // Logged messages without their time stamps.
    std::vector<std::string> LogLines() const;
    void ClearLog();
    bool ErrorLit() const;
    // The sound files played so far, without their folder ("ok.wav").
    std::vector<std::string> Sounds() const;

    TempFolder temp;
    std::filesystem::path folder;
    BoardPlatform platform;
    sim::VirtualBoard board;
    Program program;
};

// Every EPROM row the operator can select, in catalog order.
std::vector<const DeviceDescriptor*> AvailableEpromRows();

// The programming algorithm of an EPROM row, as the Program command
// dispatches it.
using EpromAlgorithm = Outcome (EpromAlgorithms::*)();
EpromAlgorithm AlgorithmOf(const DeviceDescriptor& row);
// Runs the algorithm over an image of bytes, set up as the Program command
// sets it up.
Outcome ProgramFirstBytes(BoardProgram& t, EpromAlgorithm algorithm,
                          const std::vector<std::uint8_t>& bytes);

// n bytes from a fixed-seed generator.
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed);

}  // namespace voltrix::test
