#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class HexView;
class Registers;
class Reporting;
class SerialEeprom;

class DeviceReader {
public:
    DeviceReader(Context& ctx, Reporting& report, Registers& regs, Addressing& addr, ByteReader& reader, HexView& view, SerialEeprom& serial) : ctx_(ctx), report_(report), regs_(regs), addr_(addr), reader_(reader), view_(view), serial_(serial) {}

    void Read_button_Click();
    void ReadCode();
    void ReadParallelCode();
    void ReadData();

private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    HexView& view_;
    SerialEeprom& serial_;
};

}  // namespace voltrix
