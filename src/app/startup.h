#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

class ByteReader;
class DeviceListHandlers;
class HardwarePanel;
class PortModelFile;
class Registers;
class Reporting;

// The main window's load and unload events: start-up and shutdown.
class Startup {
  public:
    Startup(Context& ctx, Reporting& report, Registers& regs, ByteReader& reader,
            HardwarePanel& hardware, PortModelFile& portFile, DeviceListHandlers& deviceList)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          reader_(reader),
          hardware_(hardware),
          portFile_(portFile),
          deviceList_(deviceList) {}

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
    DeviceListHandlers& deviceList_;
};

}  // namespace voltrix
