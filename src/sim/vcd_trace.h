#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/socket_chip.h"
#include "sim/virtual_board.h"

namespace voltrix::sim {

// One named line (or bus, width > 1) of a trace.
struct TraceLine {
    std::string name;
    int width = 1;
};

// Names the socket lines by their role for the chip in the socket (A0..,
// D0.., CE, OE, WE, VPP; SCL, SDA for a 24Cxx) and gives their values.
// A chip model implements it next to SocketChip.
class TraceSource {
  public:
    virtual ~TraceSource() = default;
    virtual std::vector<TraceLine> TraceLines() const = 0;
    // One value per line, in the order of TraceLines(); values has that size.
    virtual void TraceValues(const SocketLines& lines, std::uint32_t* values) const = 0;
};

// The raw board lines, for an empty socket or a chip without names:
// the five latches and the data bus as 8-bit vectors.
class LatchTraceSource : public TraceSource {
  public:
    std::vector<TraceLine> TraceLines() const override;
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const override;
};

// Writes every change of the socket lines to a VCD file, stamped with the
// virtual clock's own times in nanoseconds, so that a viewer shows the real
// widths of pulses and bus phases. Attach it with SetSocketObserver().
class VcdTrace : public SocketObserver {
  public:
    // The source is borrowed and must outlive the trace.
    VcdTrace(const std::string& path, const TraceSource& source);
    ~VcdTrace() override;
    VcdTrace(const VcdTrace&) = delete;
    VcdTrace& operator=(const VcdTrace&) = delete;

    // "" while all is well; else why the file could not be created, or,
    // after Close(), why it could not be written.
    const std::string& Error() const { return error_; }
    void SocketLinesChanged(const SocketLines& lines) override;
    void Close();

  private:
    void WriteValue(std::size_t i, std::uint32_t value);

    const TraceSource& source_;
    std::vector<TraceLine> names_;
    std::string path_;
    std::vector<std::string> ids_;
    std::vector<std::uint32_t> values_;
    std::vector<std::uint32_t> last_;
    bool first_ = true;
    std::uint64_t lastStampNs_ = 0;
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace voltrix::sim
