#include "operations/flash/fast_pages.h"

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "hardware/fast_latches.h"
#include "operations/flash/page_span.h"
#include "operations/flash/page_write_wait.h"

namespace voltrix {

namespace {

constexpr int kReg0 = 0, kReg1 = 1, kReg2 = 2, kReg3 = 3, kReg4 = 4;
constexpr std::int32_t kPageBytes = kWritePageBytes;
constexpr std::uint8_t kReg0OutputsOff = 0x40;
constexpr std::uint8_t kReg3ChipDisabled = 0x80;
constexpr std::uint8_t kReg3Reg4Off = 0x40;

// The 28C256 and AT29C256 bus times: WE# low tWP 100 ns, the outputs valid
// tACC 250 ns after the address and tOE 100 ns after OE# falls, off again
// tDF 60 ns after it rises.
constexpr std::uint64_t kWritePulseNs = 100;
constexpr std::uint64_t kAccessNs = 250;
constexpr std::uint64_t kOutputValidNs = 100;
constexpr std::uint64_t kOutputFloatNs = 60;

}  // namespace

void FastPages::Load(std::int32_t page, const AddressRange& bytes, bool xicor,
                     std::uint8_t writeEnable) {
    const SelectionState& d = ctx_.selection;
    const std::uint8_t* image = ctx_.buffers.ProgramImage.data();
    // The exact writes around the page may have moved any port.
    fast_.Forget();
    std::int32_t high = (page * kPageBytes) >> 8;
    if (xicor && high != 0)
        high += 64;
    const auto reg1 = static_cast<std::uint8_t>((high | d.Reg1ExtraBits) | writeEnable);
    const auto writing = static_cast<std::uint8_t>(reg1 & ~writeEnable);
    fast_.Load(kReg1, reg1);
    fast_.Load(kReg3, fast_.Changed(kReg3, 0, kReg3ChipDisabled | kReg3Reg4Off));
    const PageSpan span = PageSpanOf(page, bytes);
    for (std::int32_t b = span.from; b < span.to; ++b) {
        const std::int32_t address = page * kPageBytes + b;
        fast_.Load(kReg2, static_cast<std::uint8_t>(address & 0xFF));
        fast_.Load(kReg4, image[address]);
        fast_.Load(kReg1, writing);
        fast_.LoadAfter(kReg1, reg1, kWritePulseNs);
    }
}

bool FastPages::WaitWriteCycle(std::int32_t page) {
    fast_.Forget();
    fast_.Load(kReg3, fast_.Changed(kReg3, kReg3Reg4Off, kReg3ChipDisabled));
    // The address is still that of the page's last load; output enable is
    // cycled around each status read, so D6 toggles while the part writes.
    return AwaitPageWrite(ctx_, clock_, page, [this] {
        fast_.LoadAfter(kReg0, fast_.Changed(kReg0, 0, kReg0OutputsOff), kOutputFloatNs);
        const std::uint8_t read = fast_.Read(kOutputValidNs);
        fast_.Load(kReg0, fast_.Changed(kReg0, kReg0OutputsOff, 0));
        return read;
    });
}

bool FastPages::Verifies(std::int32_t page, const AddressRange& bytes, std::uint8_t& expected) {
    const std::uint8_t* image = ctx_.buffers.ProgramImage.data();
    fast_.LoadAfter(kReg0, fast_.Changed(kReg0, 0, kReg0OutputsOff), kOutputFloatNs);
    bool same = true;
    const PageSpan span = PageSpanOf(page, bytes);
    for (std::int32_t b = span.from; b < span.to && same; ++b) {
        const std::int32_t address = page * kPageBytes + b;
        fast_.Load(kReg2, static_cast<std::uint8_t>(address & 0xFF));
        same = fast_.Read(kAccessNs) == image[address];
        if (!same)
            expected = image[address];
    }
    fast_.Load(kReg0, fast_.Changed(kReg0, kReg0OutputsOff, 0));
    return same;
}

}  // namespace voltrix
