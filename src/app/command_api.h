#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_results.h"
#include "app/device_facts.h"

namespace voltrix {

class Platform;
class PortIo;
class Program;

// The program's commands in plain values, for every front end that is not
// the window: requests in, result records out. Progress, log lines and
// indicators flow during a run through the reporting interfaces, questions
// through the platform's Questions role. It builds and owns the program; no
// caller sees the window model.
class CommandApi {
  public:
    CommandApi(Platform& platform, PortIo& port);
    ~CommandApi();
    CommandApi(const CommandApi&) = delete;
    CommandApi& operator=(const CommandApi&) = delete;

    // The program's start and end, as the window's load and unload.
    void Start();
    void Stop();
    // A port/model file that start-up could not use, in a line, or empty.
    std::string StaleBoardNotice() const;
    // Load-file records are moved down by this base address.
    void SetCodeFileOffset(std::uint32_t offset);

    SelectResult Select(DeviceKey device);
    OptionsResult SetOptions(const ProgramOptions& options);
    SelectionRecord Selection() const;
    // The voltage warnings the selection and its options give (datasheet,
    // board), if any.
    std::vector<std::string> VoltageWarnings() const;
    BoardRecord Board() const;
    // The address range read, blank, verify and program keep to until it is
    // cleared or another device is selected; refused (nothing changes) when
    // it is empty, reversed or passes the device's end.
    RangeResult SetRange(const RangeRequest& request);
    void ClearRange();
    RangeRecord Range() const;
    // The code buffer's bytes of the loaded file that program and verify
    // reach within the range (all of them without one).
    std::int32_t FileBytesInRange() const;

    // What the program knows of a catalog row, open or closed.
    DeviceFacts DeviceInfo(DeviceKey device) const;

    // The code file into the code buffer, and the buffer into a file. A
    // chosen format overrides what the name and the content say: a load
    // refuses a file that is not of that format, a save writes it whatever
    // the name's extension.
    LoadResult LoadCode(const std::string& path, ChosenFormat format = std::nullopt);
    bool SaveCode(const std::string& path, ChosenFormat format = std::nullopt);
    // The code buffer's bytes of the range in force alone (all of them
    // without one); a HEX or S-record file keeps their addresses.
    bool SaveCodeRange(const std::string& path, ChosenFormat format = std::nullopt);

    DetectResult Detect();
    ChipReadResult Read();
    BlankResult BlankCheck();
    VerifyResult Verify();
    // After a verify whose list is not complete: reads the chip again and
    // compares it with what the verify expected.
    DifferencesResult AllDifferences();
    ProgramResult Program(const ProgramRequest& request);
    CommandResult Erase(const EraseRequest& request);
    IdentifyResult Identify();

    // The device view: opens it, then one page of the chip at a time.
    CommandResult ShowDevice();
    PageResult ShowDevicePage(int page);
    // The code buffer's view and one of its pages.
    CodeViewRecord CodeView() const;
    PageResult ShowCodePage(int page);
    // The code buffer's bytes from address 0, CodeView().size of them.
    const std::uint8_t* CodeBytes() const;

    // The identifier command's write was taken by the chip as data.
    bool IdentifierChangedChip() const;
    // The error alert is raised.
    bool ErrorAlertRaised() const;
    // The outcome of the last device command.
    Outcome LastOutcome() const;
    ProgressLevel Progress() const;
    // The system log: its text, and a call each time it changes.
    const std::string& LogText() const;
    void WatchLog(std::function<void()> changed);

  private:
    // The bytes a verify compares the chip with, and how many they are.
    std::vector<std::uint8_t> Expectation() const;
    std::int64_t ExpectationLength() const;
    // What a verify found, into its record.
    void NoteDifferences(VerifyResult& result);

    std::unique_ptr<voltrix::Program> program_;
    // What the last verify expected, kept only while its list is cut short.
    std::vector<std::uint8_t> expected_;
};

}  // namespace voltrix
