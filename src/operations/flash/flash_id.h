#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class FlashCommands;
class Registers;
class Reporting;

class FlashId {
public:
    FlashId(Context& ctx, Reporting& report, Registers& regs, Addressing& addr, ByteReader& reader, FlashCommands& commands) : ctx_(ctx), report_(report), regs_(regs), addr_(addr), reader_(reader), commands_(commands) {}

    void ReadFlashID();
    void ProbeFlashID();
    void menuFlashShowCodeID_Click();

private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    FlashCommands& commands_;
};

}  // namespace voltrix
