#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"
#include "operations/command_choices.h"
#include "operations/device_walk.h"

namespace voltrix {

class Addressing;
class FastLatches;
class ByteReader;
class CommandScreen;
class Registers;
class Reporter;
class SerialEeprom;

// The blank check: is every byte of the chip FFh?
class BlankChecker {
  public:
    BlankChecker(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report, Registers& regs,
                 Addressing& addr, ByteReader& reader, FastLatches& fast, SerialEeprom& serial,
                 CommandScreen& screen)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          addr_(addr),
          serial_(serial),
          screen_(screen),
          walk_(ctx, dialogs, regs, reader, fast) {}

    // The chosen areas' checks, code first; what the Blank button and the
    // Program command run. The parallel check walks the whole 256-byte pages
    // the code buffer's file covers, and at least the first coverAtLeast
    // bytes (the pages a program run writes), never past the device's end.
    Outcome RunBlankCheck(const CommandChoices& choices, std::int32_t coverAtLeast = 0);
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
    void ReportCheckedRange(std::int32_t first, std::int32_t length);

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    SerialEeprom& serial_;
    CommandScreen& screen_;
    DeviceWalk walk_;
    std::int32_t failingAddress_ = 0;
};

}  // namespace voltrix
