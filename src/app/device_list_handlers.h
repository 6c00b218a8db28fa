#pragma once

#include "base/context.h"

namespace voltrix {

struct MainForm;
class DeviceSelection;
class FlashId;
class HexView;
class ProgrammingOptions;

// The device list and the programming options of the main window: fills the
// list from the catalog and turns a selection into the window's changes.
class DeviceListHandlers {
  public:
    DeviceListHandlers(Context& ctx, MainForm& form, DeviceSelection& selection,
                       ProgrammingOptions& options, FlashId& flashId, HexView& view)
        : ctx_(ctx),
          form_(form),
          selection_(selection),
          options_(options),
          flashId_(flashId),
          view_(view) {}

    void FillDeviceList();
    void Device_Click();
    // The controls as no device had been chosen; the view shows the code
    // buffer, as the Show button's caption then says.
    void ResetDeviceControls();
    void Slider1_Change();

  private:
    Context& ctx_;
    MainForm& form_;
    DeviceSelection& selection_;
    ProgrammingOptions& options_;
    FlashId& flashId_;
    HexView& view_;
};

}  // namespace voltrix
