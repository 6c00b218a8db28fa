#pragma once

#include <cstdint>
#include <string>

namespace voltrix {

struct Context;
struct State;
struct BufferState;
class CommandScreen;
class Reporter;

// What every finished device read does, parallel or serial: the log lines,
// the chip's bytes kept as read, the page at the current scroll position.
// The commands a filled code buffer allows are the roof's to give.
void ReportDeviceRead(Context& ctx, Reporter& report, CommandScreen& screen,
                      std::int32_t bytesRead);

// The header above the view after a read: the chip's name and the sums of
// the bytes read from it ("Read from 27C256: ...").
std::string DeviceReadCaption(const BufferState& b);
// Where the file name stood: the buffer holds the chip, saved nowhere yet
// ("Eprom 27C256 contents, not saved").
std::string DeviceReadFileCaption(const BufferState& b);

}  // namespace voltrix
