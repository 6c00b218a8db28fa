#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/socket_chip.h"
#include "sim/vcd_trace.h"

namespace voltrix::sim {

// A read-only 32 KiB memory wired like a 27C256 in the 28-pin position:
// A0-A7 from register 2, A8-A14 from register 1 bits 0-6, CE on register 3
// bit 7 and OE on register 0 bit 6, both active low. It drives the bus with
// its byte while selected and output-enabled. It needs no VCC switch, so it
// answers whatever the device settings are; a stand-in for tests.
class TestMemory : public SocketChip, public TraceSource {
  public:
    static constexpr std::size_t kSize = 32768;

    TestMemory();

    std::string Name() const override { return "testmem"; }
    BusDrive Drive(const SocketLines& lines) const override;
    void LinesChanged(const SocketLines&) override {}
    std::vector<std::uint8_t>& Contents() override { return contents_; }

    std::vector<TraceLine> TraceLines() const override;
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const override;

    static std::uint32_t AddressOf(const SocketLines& lines);

  private:
    std::vector<std::uint8_t> contents_;
};

}  // namespace voltrix::sim
