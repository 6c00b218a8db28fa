#pragma once

#include <cstdint>

namespace voltrix {

struct Context;
class HexView;
class Reporter;

// What every finished device read does, parallel or serial: the log lines,
// the page at the current scroll position, and the commands a filled code
// buffer allows.
void ReportDeviceRead(Context& ctx, Reporter& report, HexView& view, std::int32_t bytesRead);

}  // namespace voltrix
