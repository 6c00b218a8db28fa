#pragma once

#include <cstdint>

#include "app/context.h"
#include "operations/device_walk.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;
class Reporting;

// The blank check: is every byte of the chip FFh?
class BlankChecker {
  public:
    BlankChecker(Context& ctx, Reporting& report, Registers& regs, Addressing& addr,
                 ByteReader& reader)
        : ctx_(ctx), report_(report), regs_(regs), addr_(addr), walk_(ctx, regs, reader) {}

    void Blank_button_Click();
    void BlankCode();
    void BlankData();
    void BlankCheckParallel();
    void ReportNotBlank();

  private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
    DeviceWalk walk_;
    std::int32_t failingAddress_ = 0;
};

}  // namespace voltrix
