#pragma once

#include <cstdint>

#include "base/buffer_state.h"
#include "base/clock.h"
#include "base/context.h"
#include "base/selection_state.h"

namespace voltrix {

// The wait for a 64-byte page's internal write (28C256, AT29C256), by DATA
// polling at the page's last byte, shared by the exact and the fast page
// sequences: the byte-load window passes first, then readStatus() (one
// status read at the address of the page's last load) runs until D7 shows
// the last byte's value and D6 has stopped toggling. True when the write
// ended within the part's datasheet maximum and half as much again,
// decided by a read begun after that deadline.
template <typename ReadStatus>
bool AwaitPageWrite(Context& ctx, Clock& clock, std::int32_t page, ReadStatus&& readStatus) {
    // tBLC: the internal write starts once no byte load has come for
    // 150 us; only then does a read show the DATA-polling state.
    constexpr std::uint64_t kLoadWindowNs = 150'000;
    constexpr std::uint64_t kLoadWindowMarginNs = 50'000;
    // Both parts finish a page within 10 ms; polling gives up at half as
    // much again, and the page's verify decides.
    constexpr std::uint64_t kDefaultWriteCycleNs = 10'000'000;
    constexpr std::uint8_t kPollingBit = 0x80;  // D7: complement while busy
    constexpr std::uint8_t kToggleBit = 0x40;   // D6: toggles while busy
    constexpr std::int32_t kPageBytes = 64;

    std::uint64_t maximum = Descriptor(ctx.selection.Device).timing.writeCycleMaxNs;
    if (maximum == 0)
        maximum = kDefaultWriteCycleNs;
    clock.WaitNs(kLoadWindowNs + kLoadWindowMarginNs);
    const std::uint8_t last =
        ctx.buffers.ProgramImage[static_cast<std::size_t>(page * kPageBytes + kPageBytes - 1)];
    const std::uint64_t deadline = clock.MonotonicNs() + maximum + maximum / 2;
    int previous = -1;
    for (;;) {
        // Taken before the read: only a read begun after the deadline that
        // still shows the cycle running calls a time-out.
        const bool late = clock.ReadingNs(ClockReading::Check) >= deadline;
        const std::uint8_t read = readStatus();
        const bool polled = ((read ^ last) & kPollingBit) == 0;
        const bool still = previous >= 0 && ((read ^ previous) & kToggleBit) == 0;
        if (polled && still)
            return true;
        if (late)
            return false;
        previous = read;
    }
}

}  // namespace voltrix
