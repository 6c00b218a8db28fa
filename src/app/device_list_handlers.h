#pragma once

#include "base/context.h"

namespace voltrix {

struct MainForm;
class DeviceSelection;
class FlashId;
class ProgrammingOptions;

// The device list and the programming options of the main window: fills the
// list from the catalog and turns a selection into the window's changes.
class DeviceListHandlers {
  public:
    DeviceListHandlers(Context& ctx, MainForm& form, DeviceSelection& selection,
                       ProgrammingOptions& options, FlashId& flashId)
        : ctx_(ctx), form_(form), selection_(selection), options_(options), flashId_(flashId) {}

    void FillDeviceList();
    void Device_Click();
    void ResetDeviceControls();
    void Slider1_Change();

  private:
    Context& ctx_;
    MainForm& form_;
    DeviceSelection& selection_;
    ProgrammingOptions& options_;
    FlashId& flashId_;
};

}  // namespace voltrix
