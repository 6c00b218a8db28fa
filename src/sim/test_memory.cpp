#include "sim/test_memory.h"

#include "sim/socket_wiring.h"

namespace voltrix::sim {

TestMemory::TestMemory() : contents_(kSize, 0xFF) {}

std::uint32_t TestMemory::AddressOf(const SocketLines& lines) {
    return static_cast<std::uint32_t>(lines.reg[2] | ((lines.reg[1] & 0x7Fu) << 8));
}

BusDrive TestMemory::Drive(const SocketLines& lines) const {
    if (!wiring::ChipEnabled(lines) || !wiring::OutputEnabled(lines))
        return {};
    return {0xFF, contents_[AddressOf(lines)]};
}

std::vector<TraceLine> TestMemory::TraceLines() const {
    return {{"A", 15}, {"D", 8}, {"CE", 1}, {"OE", 1}};
}

void TestMemory::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    values[0] = AddressOf(lines);
    values[1] = lines.bus;
    values[2] = wiring::ChipEnabled(lines) ? 0u : 1u;
    values[3] = wiring::OutputEnabled(lines) ? 0u : 1u;
}

}  // namespace voltrix::sim
