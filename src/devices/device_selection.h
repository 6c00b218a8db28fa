#pragma once

#include "base/context.h"
#include "devices/programming_options.h"

namespace voltrix {

class Addressing;
class ProgrammingOptions;
class Reporter;

// The selection of a catalog row: what the row puts into force for every
// later operation. The window's own changes for a selection are made by the
// roof around these steps.
class DeviceSelection {
  public:
    DeviceSelection(Context& ctx, Reporter& report, Addressing& addr, ProgrammingOptions& options)
        : ctx_(ctx), report_(report), addr_(addr), options_(options) {}

    // Puts catalog row `row` into force: the selection fields, the address
    // maps, the speed factors and loop counts, the chip lines' idle state,
    // the device size. A closed row changes nothing and gives false.
    bool SelectRow(int row, SpeedSetting speed);
    // Logs the selection and what it suggests, with the lamps off and the
    // done sound.
    void AnnounceSelection();

  private:
    Context& ctx_;
    Reporter& report_;
    Addressing& addr_;
    ProgrammingOptions& options_;
};

}  // namespace voltrix
