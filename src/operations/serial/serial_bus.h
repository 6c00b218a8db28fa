#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;
class Timing;

class SerialBus {
public:
    SerialBus(Context& ctx, Registers& regs, Timing& timing, Addressing& addr, ByteReader& reader) : ctx_(ctx), regs_(regs), timing_(timing), addr_(addr), reader_(reader) {}

    void Start24CXX();
    void Stop24CXX();
    void SendByte24CXX();
    void SendByteAck24CXX();
    void WaitAck24CXX();
    void ReadByte24CXX();

private:
    Context& ctx_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
    ByteReader& reader_;
};

}  // namespace voltrix
