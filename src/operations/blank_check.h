#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;
class Reporting;

class BlankChecker {
public:
    BlankChecker(Context& ctx, Reporting& report, Registers& regs, Addressing& addr, ByteReader& reader) : ctx_(ctx), report_(report), regs_(regs), addr_(addr), reader_(reader) {}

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
    ByteReader& reader_;
};

}  // namespace voltrix
