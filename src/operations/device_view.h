#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;
class Reporting;

class DeviceView {
public:
    DeviceView(Context& ctx, Reporting& report, Registers& regs, Addressing& addr, ByteReader& reader) : ctx_(ctx), report_(report), regs_(regs), addr_(addr), reader_(reader) {}

    void Display_button_Click();
    void DisplayEprom();

private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
};

}  // namespace voltrix
