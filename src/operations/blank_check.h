#pragma once

#include <cstdint>

#include "base/context.h"
#include "base/outcome.h"
#include "operations/device_walk.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;
class Reporter;
class SerialEeprom;

// The blank check: is every byte of the chip FFh?
class BlankChecker {
  public:
    BlankChecker(Context& ctx, Reporter& report, Registers& regs, Addressing& addr,
                 ByteReader& reader, SerialEeprom& serial)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          addr_(addr),
          serial_(serial),
          walk_(ctx, regs, reader) {}

    // The button: RunBlankCheck, its outcome kept as the command's.
    void Blank_button_Click();
    // The boxes' checks, code first; what the Program command runs. The
    // parallel check walks the whole 256-byte pages the code buffer's file
    // covers, and at least the first coverAtLeast bytes (the pages a program
    // run writes), never past the device's end.
    Outcome RunBlankCheck(std::int32_t coverAtLeast = 0);
    Outcome BlankCode(std::int32_t coverAtLeast = 0);
    Outcome BlankData();
    Outcome BlankCheckParallel(std::int32_t coverAtLeast = 0);
    Outcome BlankCheckSerial();
    void ReportNotBlank();
    // Where the last failed check found a byte other than FFh.
    std::int32_t FailingAddress() const { return failingAddress_; }

  private:
    void StartCheck();
    Outcome ReportBlank();
    void ReportCheckedRange(std::int32_t length);

    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    SerialEeprom& serial_;
    DeviceWalk walk_;
    std::int32_t failingAddress_ = 0;
};

}  // namespace voltrix
