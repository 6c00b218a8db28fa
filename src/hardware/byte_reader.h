#pragma once

#include "base/context.h"

namespace voltrix {

class Registers;
class Timing;

// Reads the socket's data bus back through the status port, one nibble per
// status read, and turns raw status bytes into data bits by table.
class ByteReader {
  public:
    ByteReader(Context& ctx, Registers& regs, Timing& timing)
        : ctx_(ctx), regs_(regs), timing_(timing) {}

    void BuildDecodingTables();
    void GetNibbles();
    void GetNibbles24CXX();
    void ReadBackByte();

  private:
    Context& ctx_;
    Registers& regs_;
    Timing& timing_;
};

}  // namespace voltrix
