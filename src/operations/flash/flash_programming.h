#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class FlashCommands;
class FlashId;
class ProgrammingOptions;
class ProgrammingReport;
class Registers;
class Reporting;
class Timing;

class FlashProgramming {
public:
    FlashProgramming(Context& ctx, Reporting& report, Registers& regs, Timing& timing, Addressing& addr, ByteReader& reader, FlashCommands& commands, FlashId& flashId, ProgrammingOptions& options, ProgrammingReport& progress) : ctx_(ctx), report_(report), regs_(regs), timing_(timing), addr_(addr), reader_(reader), commands_(commands), flashId_(flashId), options_(options), progress_(progress) {}

    void P29C256();
    void P28C256();
    void Erase28C256();
    void ProgramFlash();
    void PollFlashByte();
    void EraseFlash_button_Click();
    void WriteFlashByte();
    void EraseFlash29F();
    void EraseFlash29C();

private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
    ByteReader& reader_;
    FlashCommands& commands_;
    FlashId& flashId_;
    ProgrammingOptions& options_;
    ProgrammingReport& progress_;
};

}  // namespace voltrix
