#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"

namespace voltrix {

class BoardDisplay;
class ByteReader;
class PortModelFile;
class Registers;
class Reporter;
class Timing;

// Finds the board on one of the three standard LPT ports and tells the
// models apart; also the operator's own port choice and forced model. What
// it finds is shown through a BoardDisplay.
class Detector {
  public:
    Detector(Context& ctx, Clock& clock, Reporter& report, BoardDisplay& display, Registers& regs,
             Timing& timing, ByteReader& reader, PortModelFile& portFile)
        : ctx_(ctx),
          clock_(clock),
          report_(report),
          display_(display),
          regs_(regs),
          timing_(timing),
          reader_(reader),
          portFile_(portFile) {}

    // Probes the three standard ports in turn and reports what answered;
    // the port in use stays as it was when none did.
    void SearchPorts();
    void CheckHardware();
    // Probes the port at PortBase alone and returns the model that answers
    // there (4, 5 or 6), or 0; HardwareModel and FoundPort hold the result.
    std::int16_t ProbePort();
    void ReportHardwareFound();
    // The operator's port: base becomes the port in use.
    void UsePort(std::int16_t base);
    // The operator's model: model (4, 5 or 6) is used without a search.
    void ForceModel(int model);

  private:
    Context& ctx_;
    Clock& clock_;
    Reporter& report_;
    BoardDisplay& display_;
    Registers& regs_;
    Timing& timing_;
    ByteReader& reader_;
    PortModelFile& portFile_;
};

}  // namespace voltrix
