#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/device_descriptor.h"
#include "base/outcome.h"
#include "buffers/buffer_diff.h"
#include "buffers/checksums.h"
#include "buffers/load_file_formats.h"
#include "hardware/long_pulses.h"
#include "operations/command_choices.h"

namespace voltrix {

// The requests and result records of the command interface: plain values
// that every front end fills from its own controls or options and formats
// in its own words.

// The options that go with a selection; -1 leaves one as it is.
struct ProgramOptions {
    int speed = -1;       // the speed slider's position
    int voltage = -1;     // the voltage option's index (5, 12.5, 21, 25 V)
    int lane = -1;        // the byte lane option's index (both, hi, low)
    bool idCheck = true;  // flash: refuse a chip whose identifier is not the row's
    bool fast = false;    // the fast command sequences
};

struct ProgramRequest {
    bool blankCheck = false;  // the blank check before programming
    bool verify = true;       // the verify after it
    // The erase before it: none, the whole chip, or the sectors that hold
    // the file's bytes.
    EraseFirst erase = EraseFirst::None;
};

struct EraseRequest {
    int sector = -1;  // the sector to erase, -1 = the whole chip
};

// An address range for the device commands that follow: START:END, the
// end included, or START+LENGTH.
struct RangeRequest {
    std::uint64_t start = 0;
    std::uint64_t end = 0;  // the last address, or the length when byLength
    bool byLength = false;
};

// The range in force: first .. last, both included; none while !set.
struct RangeRecord {
    bool set = false;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t Length() const { return set ? last - first + 1 : 0; }
};

struct RangeResult {
    bool accepted = true;
    std::string refusal;  // why the range was refused, naming the device's size
    RangeRecord range;    // the range in force afterwards
};

// The stage of a device command that ended it.
enum class CommandStage {
    None,
    Erasing,
    BlankCheck,
    Programming,
    Verifying,
};

// What every device command comes to.
struct CommandResult {
    Outcome outcome = Outcome::Succeeded;
    // False when the command's button or entry is not offered for the
    // device now; nothing ran then. control is its caption.
    bool offered = true;
    std::string control;
    // Why the chip made the command refuse, when it did.
    Refusal refusal = Refusal::None;
    std::string refusalReason;
};

// The selected device, as the commands use it.
struct SelectionRecord {
    DeviceKey device = DeviceKey::None;
    std::int32_t size = 0;
    std::int16_t programmingVoltage = 0;  // whole volts, 12 standing for 12.5 V
    // Why the voltage chosen lies outside the part's datasheet range, or "".
    std::string datasheetVoltage;
};

struct SelectResult {
    bool available = true;
    std::string closedReason;  // why a row that is not available is closed
};

struct OptionsResult {
    bool accepted = true;
    std::string refusedControl;  // the caption of a voltage not offered
};

// The board the program found, and why the port cannot be reached if not.
struct BoardRecord {
    std::int16_t model = 0;
    std::int16_t foundPort = 0;
    std::string accessProblem;
    bool Known() const { return model >= 4 && model <= 6; }
};

struct LoadResult {
    bool loaded = false;
    std::uint32_t offsetHint = 0;  // a refused file: the --offset that moves it into the device
    std::int32_t codeLength = 0;
    std::vector<std::string> notes;     // what was amiss in a file taken all the same
    std::size_t imageLength = 0;        // the device-sized image's length
    ImageSums sums;                     // of that image
    std::string fitText;                // how a short file fits the device
    std::int64_t firstProgrammed = -1;  // the lowest address not FFh (a long file only)
};

struct ChipReadResult : CommandResult {
    RangeRecord range;  // the range the command kept to
    std::int32_t bytes = 0;
    std::size_t imageLength = 0;
    ImageSums sums;
};

struct BlankResult : CommandResult {
    RangeRecord range;                 // the range the command kept to
    std::int32_t failingAddress = -1;  // outside the device: the part did not answer
    std::uint8_t found = 0;
};

struct VerifyResult : CommandResult {
    RangeRecord range;                        // the range the command kept to
    std::int64_t length = 0;                  // the bytes compared
    bool partSilent = false;                  // a serial part that did not answer
    std::int64_t total = 0;                   // every byte that differs
    std::vector<ByteDifference> differences;  // the first of them, up to the list's bound
    bool Complete() const { return total == static_cast<std::int64_t>(differences.size()); }
};

// Every difference, from a second read of the chip when the verify listed
// only the first.
struct DifferencesResult {
    bool read = false;
    std::vector<ByteDifference> differences;
};

struct ProgramResult : CommandResult {
    RangeRecord range;  // the range the command kept to
    CommandStage stage = CommandStage::None;
    std::int32_t bytesWritten = 0;  // of the file, onto the chip
    BlankResult blank;              // a failed blank check
    bool programFailed = false;
    std::int32_t failedAddress = 0;
    std::uint8_t wrote = 0;
    std::uint8_t readBack = 0;
    // The failed byte has a 1 where the chip reads 0: it was not erased there.
    bool notErased = false;
    // What the erase before programming covered, when one ran.
    bool erased = false;
    ErasedSpan erasedSpan;
    VerifyResult verify;    // a failed verify
    LongPulses longPulses;  // the pulses that ran long while the PC was busy
};

struct IdentifyResult : CommandResult {
    bool answered = false;  // a part gave an identifier
    std::uint8_t maker = 0;
    std::uint8_t device = 0;
};

// One page of a view: its bytes (the device view) and its text.
struct PageResult {
    std::vector<std::uint8_t> bytes;
    std::string text;
};

// The code view's extent.
struct CodeViewRecord {
    std::uint32_t size = 0;
    int lastPage = 0;
};

struct DetectResult {
    BoardRecord board;
    bool Found() const { return board.Known() && board.foundPort > 0; }
};

// The progress of the running operation: the bar's value out of its
// maximum and where the walk is.
struct ProgressLevel {
    int value = 0;
    int max = 0;
    std::int32_t address = 0;
    std::int32_t deviceSize = 0;
};

}  // namespace voltrix
