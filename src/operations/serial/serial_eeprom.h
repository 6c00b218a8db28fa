#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class ProgrammingReport;
class Registers;
class Reporting;
class SerialBus;

class SerialEeprom {
public:
    SerialEeprom(Context& ctx, Reporting& report, Registers& regs, SerialBus& bus, ProgrammingReport& progress) : ctx_(ctx), report_(report), regs_(regs), bus_(bus), progress_(progress) {}

    void ReadSerialCode();
    void Read24CXX();
    void Program24CXX();

private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    SerialBus& bus_;
    ProgrammingReport& progress_;
};

}  // namespace voltrix
