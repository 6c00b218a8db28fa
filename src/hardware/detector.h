#pragma once

#include <cstdint>

#include "base/context.h"

namespace voltrix {

class ByteReader;
class PortModelFile;
class Registers;
class Reporter;
class Timing;

// Finds the board on one of the three standard LPT ports and tells the
// models apart; also the operator's own port choice and forced model.
class Detector {
  public:
    Detector(Context& ctx, Reporter& report, Registers& regs, Timing& timing, ByteReader& reader,
             PortModelFile& portFile)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          timing_(timing),
          reader_(reader),
          portFile_(portFile) {}

    void TestHardware_button_Click();
    void CheckHardware();
    // Probes the port at PortBase alone and returns the model that answers
    // there (4, 5 or 6), or 0; HardwareModel and FoundPort hold the result.
    std::int16_t ProbePort();
    void ReportHardwareFound();
    void LPTSelection_Click(int index);
    void ForceVoltrix4_Click();
    void ForceVoltrix5_Click();
    void ForceVoltrix6_Click();

  private:
    void ForceModel(int model);

    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Timing& timing_;
    ByteReader& reader_;
    PortModelFile& portFile_;
};

}  // namespace voltrix
