#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class ProgrammingReport;
class Registers;
class Reporting;
class Timing;

class EpromAlgorithms {
public:
    EpromAlgorithms(Context& ctx, Reporting& report, Registers& regs, Timing& timing, Addressing& addr, ByteReader& reader, ProgrammingReport& progress) : ctx_(ctx), report_(report), regs_(regs), timing_(timing), addr_(addr), reader_(reader), progress_(progress) {}

    void P2732();
    void P2764_128();
    void P27256_040();
    void P27010_020();
    void P27080();

private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
    ByteReader& reader_;
    ProgrammingReport& progress_;
};

}  // namespace voltrix
