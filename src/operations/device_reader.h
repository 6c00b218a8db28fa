#pragma once

#include "base/context.h"
#include "base/outcome.h"
#include "operations/device_walk.h"

namespace voltrix {

class Addressing;
class ByteReader;
class HexView;
class Registers;
class Reporter;
class SerialEeprom;

// The Read command: the chip in the socket into the code buffer.
class DeviceReader {
  public:
    DeviceReader(Context& ctx, Reporter& report, Registers& regs, Addressing& addr,
                 ByteReader& reader, HexView& view, SerialEeprom& serial)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          addr_(addr),
          view_(view),
          serial_(serial),
          walk_(ctx, regs, reader) {}

    // The button: RunRead, its outcome kept as the command's.
    void Read_button_Click();
    // The boxes' reads, code first.
    Outcome RunRead();
    Outcome ReadCode();
    Outcome ReadParallelCode();
    Outcome ReadData();

  private:
    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    HexView& view_;
    SerialEeprom& serial_;
    DeviceWalk walk_;
};

}  // namespace voltrix
