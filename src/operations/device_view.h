#pragma once

#include "base/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;
class Reporter;

// The device view: each page is read from the chip when it is shown.
class DeviceView {
  public:
    DeviceView(Context& ctx, Reporter& report, Registers& regs, Addressing& addr,
               ByteReader& reader)
        : ctx_(ctx), report_(report), regs_(regs), addr_(addr), reader_(reader) {}

    void Display_button_Click();
    void DisplayEprom();

  private:
    enum class AddressWriter { None, Eprom, Xicor, Flash };
    AddressWriter WriterOfSelection() const;
    void SetAddress(AddressWriter writer);
    void ShowDevicePage(int page);

    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
};

}  // namespace voltrix
