#pragma once

#include <cstdint>

#include "base/context.h"
#include "base/dialogs.h"
#include "hardware/board_display.h"

namespace voltrix {

class Detector;
class Reporter;
struct MainForm;

// The hardware part of the main window: the board caption, the ready lamp,
// the three port options and the program lamp's label show what the
// detector and the registers do, and the hardware controls' events start
// the detector's procedures.
class HardwarePanel final : public BoardDisplay {
  public:
    HardwarePanel(Context& ctx, Dialogs& dialogs, MainForm& form, Reporter& report,
                  Detector& detector)
        : ctx_(ctx), dialogs_(dialogs), form_(form), report_(report), detector_(detector) {}

    void TestHardware_button_Click();
    void LPTSelection_Click(int index);
    void ForceVoltrix4_Click();
    void ForceVoltrix5_Click();
    void ForceVoltrix6_Click();

    void ShowPortFound(std::int16_t port) override;
    void ShowModelFound(int model, std::int16_t port) override;
    void ShowModelForced(int model) override;
    void ToggleProgramIndicator() override;

  private:
    Context& ctx_;
    Dialogs& dialogs_;
    MainForm& form_;
    Reporter& report_;
    Detector& detector_;
};

}  // namespace voltrix
