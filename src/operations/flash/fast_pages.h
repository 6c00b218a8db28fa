#pragma once

#include <cstdint>

#include "base/address_range.h"
#include "base/clock.h"
#include "base/context.h"

namespace voltrix {

class FastLatches;

// The page algorithm of the 28C256 and the AT29C256 in fast sequences: a
// page is loaded as 64 WE#-controlled write cycles with chip enable held
// low, each loading only the address and data latches that change; its
// internal write is awaited by DATA polling with output enable cycled
// around each status read; and it is read back with the outputs held on,
// one address latch a byte. The times kept are the datasheets' write pulse
// and output-enable times and the byte-load window tBLC, which a byte of
// four loads never comes near.
class FastPages {
  public:
    FastPages(Context& ctx, Clock& clock, FastLatches& fast)
        : ctx_(ctx), clock_(clock), fast_(fast) {}

    // The page's bytes within bytes; register 1's value for the page (write
    // enable inactive) and its write enable bit; the 28C256 wiring moves A14
    // to bit 7.
    void Load(std::int32_t page, const AddressRange& bytes, bool xicor, std::uint8_t writeEnable);
    // True when the internal write ended within the datasheet maximum and
    // half as much again, decided by a read after that deadline.
    bool WaitWriteCycle(std::int32_t page);
    // False at the first byte that differs from the image, with that image
    // byte in expected.
    bool Verifies(std::int32_t page, const AddressRange& bytes, std::uint8_t& expected);

  private:
    Context& ctx_;
    Clock& clock_;
    FastLatches& fast_;
};

}  // namespace voltrix
