#pragma once

#include <cstdint>

namespace voltrix {

struct Context;
class HexView;
class Reporting;

// What every finished device read does, parallel or serial: the log lines,
// the page at the current scroll position, and the commands a filled code
// buffer allows.
void ReportDeviceRead(Context& ctx, Reporting& report, HexView& view, std::int32_t bytesRead);

}  // namespace voltrix
