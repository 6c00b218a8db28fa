#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class ProgrammingOptions;
class Registers;
class Reporting;
class SerialEeprom;

class Verifier {
public:
    Verifier(Context& ctx, Reporting& report, Registers& regs, Addressing& addr, ByteReader& reader, ProgrammingOptions& options, SerialEeprom& serial) : ctx_(ctx), report_(report), regs_(regs), addr_(addr), reader_(reader), options_(options), serial_(serial) {}

    void Verify_button_Click();
    void VerifyCode();
    void VerifyData();
    void ReportVerifyMismatch();

private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    ProgrammingOptions& options_;
    SerialEeprom& serial_;
};

}  // namespace voltrix
