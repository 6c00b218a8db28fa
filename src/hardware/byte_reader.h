#pragma once

#include "app/context.h"

namespace voltrix {

class Registers;
class Timing;

class ByteReader {
public:
    ByteReader(Context& ctx, Registers& regs, Timing& timing) : ctx_(ctx), regs_(regs), timing_(timing) {}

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
