#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

class ByteReader;
class Catalog;
class DeviceSelection;
class HardwarePanel;
class PortModelFile;
class Registers;
class Reporting;

// The main window's load and unload events: start-up and shutdown.
class Startup {
  public:
    Startup(Context& ctx, Reporting& report, Registers& regs, ByteReader& reader,
            HardwarePanel& hardware, PortModelFile& portFile, Catalog& catalog,
            DeviceSelection& selection)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          reader_(reader),
          hardware_(hardware),
          portFile_(portFile),
          catalog_(catalog),
          selection_(selection) {}

    void Form_Load();
    void Form_Unload();

  private:
    void RestoreGeometry();
    void SaveGeometry();

    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    ByteReader& reader_;
    HardwarePanel& hardware_;
    PortModelFile& portFile_;
    Catalog& catalog_;
    DeviceSelection& selection_;
};

}  // namespace voltrix
