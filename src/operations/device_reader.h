#pragma once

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

// What a Read came to; codeRead when the chip's bytes fill the code buffer
// from a complete read, so the commands that need them may run.
struct ReadResult {
    Outcome outcome = Outcome::Refused;
    bool codeRead = false;
};

// The Read command: the chip in the socket into the code buffer.
class DeviceReader {
  public:
    DeviceReader(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report, Registers& regs,
                 Addressing& addr, ByteReader& reader, FastLatches& fast, CommandScreen& screen,
                 SerialEeprom& serial)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          addr_(addr),
          screen_(screen),
          serial_(serial),
          walk_(ctx, dialogs, regs, reader, fast) {}

    // The chosen areas' reads, code first.
    ReadResult RunRead(const CommandChoices& choices);
    Outcome ReadCode();
    Outcome ReadParallelCode();
    Outcome ReadData();

  private:
    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    CommandScreen& screen_;
    SerialEeprom& serial_;
    DeviceWalk walk_;
};

}  // namespace voltrix
