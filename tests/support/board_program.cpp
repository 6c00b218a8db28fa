#include "support/board_program.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "sim/chip_factory.h"
#include "support/log_lines.h"

namespace voltrix::test {

void BoardPlatform::Refresh() {
    FakePlatform::Refresh();
    if (form && (form->ProgressBar1.Value > form->ProgressBar1.Max || form->ProgressBar1.Value < 0))
        ++progressOverruns;
    if (onPause)
        onPause();
}

bool BoardPlatform::ConfirmSafety(const std::string& text) {
    if (!ownQuestions)
        return FakePlatform::ConfirmSafety(text);
    questionsAsked.push_back(text);
    return safetyAnswer;
}

UnsavedEditsAnswer BoardPlatform::AskUnsavedEdits(const std::string& text) {
    if (!ownQuestions)
        return FakePlatform::AskUnsavedEdits(text);
    questionsAsked.push_back(text);
    return unsavedAnswer;
}

void BoardPlatform::Sleep(int ms) {
    FakePlatform::Sleep(ms);
    if (board)
        board->AdvanceMs(ms);
    if (onPause)
        onPause();
}

void BoardPlatform::WaitNs(std::uint64_t ns) {
    ns = std::min(ns, longestWaitNs);
    FakePlatform::WaitNs(ns);
    if (board)
        board->Clock().WaitNs(ns);
}

std::uint64_t BoardPlatform::MonotonicNs() {
    return board ? board->Clock().NowNs() : FakePlatform::MonotonicNs();
}

std::uint64_t BoardPlatform::ReadingNs(ClockReading reading) {
    if (!board)
        return FakePlatform::ReadingNs(reading);
    return reading == ClockReading::Mark ? board->Clock().MarkNs() : board->Clock().CheckNs();
}

BoardProgram::BoardProgram(int model)
    : folder(temp.path()), board(model, 0x378), program(platform, board) {
    platform.programDirectory = folder.string();
    platform.form = &program.form;
    platform.board = &board;
    program.Start();
    platform.sounds.clear();
    platform.messageBoxes.clear();
    platform.sleeps.clear();
    ClearLog();
}

BoardProgram::~BoardProgram() = default;

sim::EpromChip* BoardProgram::Insert(const std::string& chip,
                                     const std::vector<std::string>& faults) {
    std::string error;
    auto made = sim::MakeChip(chip, faults, error);
    EXPECT_EQ(error, "") << chip;
    auto* eprom = dynamic_cast<sim::EpromChip*>(made.get());
    board.Insert(std::move(made));
    return eprom;
}

void BoardProgram::SelectAtDatasheetVoltage(const std::string& name) {
    Select(name);
    const DeviceDescriptor& row = Descriptor(program.selection.Device);
    constexpr std::uint32_t kOptionMv[] = {0, 12500, 21000, 25000};
    for (int option = 1; option <= 3; ++option)
        if (VppInDatasheetRange(row, kOptionMv[option]) && row.timing.vpp.maxMv != 0)
            program.form.Voltage_button.SetValue(option, true);
    ClearLog();
}

void BoardProgram::Select(const std::string& name) {
    const auto& list = program.form.Device.List;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string entry = list[i];
        entry.erase(entry.find_last_not_of(' ') + 1);
        if (entry == name) {
            program.form.Device.SetListIndex(static_cast<int>(i));
            ClearLog();
            platform.sounds.clear();
            platform.sleeps.clear();
            return;
        }
    }
    ADD_FAILURE() << "no list entry " << name;
}

void BoardProgram::LoadCode(const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), program.buffers.CodeBuffer.begin());
    program.buffers.CodeLength = static_cast<std::int32_t>(bytes.size());
    program.buffers.CodeBufferLoaded = 1;
}

std::vector<std::string> BoardProgram::LogLines() const {
    return LogMessagesOf(program.form.SystemLog.Text());
}

void BoardProgram::ClearLog() {
    program.form.SystemLog.SetText("");
}

bool BoardProgram::ErrorLit() const {
    return program.report.ErrorAlertRaised();
}

std::vector<std::string> BoardProgram::Sounds() const {
    std::vector<std::string> names;
    for (const auto& path : platform.sounds)
        names.push_back(path.substr(path.rfind('/') + 1));
    return names;
}

std::vector<const DeviceDescriptor*> AvailableEpromRows() {
    std::vector<const DeviceDescriptor*> rows;
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceDescriptor& d = Descriptor(DeviceKeyOfRow(row));
        if (d.familyKind == DeviceFamilyKind::Eprom && d.available)
            rows.push_back(&d);
    }
    return rows;
}

EpromAlgorithm AlgorithmOf(const DeviceDescriptor& row) {
    switch (row.algorithm) {
        case ProgramAlgorithm::P2732:
            return &EpromAlgorithms::P2732;
        case ProgramAlgorithm::P2764_128:
            return &EpromAlgorithms::P2764_128;
        case ProgramAlgorithm::P27256_040:
            return &EpromAlgorithms::P27256_040;
        case ProgramAlgorithm::P27080:
            return &EpromAlgorithms::P27080;
        default:
            return &EpromAlgorithms::P27010_020;
    }
}

Outcome ProgramFirstBytes(BoardProgram& t, EpromAlgorithm algorithm,
                          const std::vector<std::uint8_t>& bytes) {
    t.LoadCode(bytes);
    t.program.options.BuildProgramImage(ByteLane::Both);
    t.program.buffers.ProgramLength = static_cast<std::int32_t>(bytes.size());
    t.program.regs.Reset();
    t.program.addr.SETADR();
    return (t.program.eprom.*algorithm)();
}

std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(gen() >> 24);
    return bytes;
}

}  // namespace voltrix::test
