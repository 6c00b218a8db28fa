#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_results.h"
#include "base/outcome.h"

namespace voltrix::cli {

struct CliSession;
struct ByteRange;

// The steps the device commands share, each reporting in the tool's words.

// Selects DEVICE as the operator would; false with status set when the
// command ends there (2: no such device, 1: not available).
bool Select(CliSession& session, const std::string& device, int& status);
// " (0100h to 01FFh)": the range a command kept to, for its lines; "" for
// the whole device.
std::string RangePart(const CliSession& session, const RangeRecord& range);
// The selected device's size and programming voltage, as a result line.
void ReportSelection(CliSession& session);
// FILE was refused: the reason its box gave.
void ReportNotLoaded(CliSession& session);
// Loads FILE into the code buffer and says what was loaded. A refused file,
// or one longer than the device without --lane hi|low or -s, fails the
// command. loaded, when given, receives what the load came to.
bool OpenCode(CliSession& session, const std::string& file, LoadResult* loaded = nullptr);
// A command whose button was not offered is said so; false then.
bool Offered(CliSession& session, const CommandResult& result);
// Says why an operation that did not succeed ended so: no board or port,
// a refused box, a cancelled question, not available for the device.
// what names the operation ("Blank check").
void ReportNotDone(CliSession& session, const CommandResult& result, const std::string& what);
// The device-sized image's sums, as a line part and into the JSON object.
std::string ImageSumsPart(CliSession& session, const ImageSums& sums, std::size_t length);

// After a failed verify: every byte that differs from what was expected,
// from the verify's own list (the chip is read again only when more differ
// than it holds); reports the count, the first few and (JSON) all.
void ReportDifferences(CliSession& session, const VerifyResult& verify);

// Prints the bytes of range (bytes holds the buffer or chip from address 0):
// a whole page as the view's pageText, else as lines of 16 bytes.
void ShowRange(CliSession& session, const std::uint8_t* bytes, std::uint32_t size,
               const ByteRange& range, const std::string& pageText);

}  // namespace voltrix::cli
