#pragma once

#include <string>

#include "base/context.h"
#include "base/settings.h"

namespace voltrix {

struct MainForm;
class ByteReader;
class DeviceListHandlers;
class HardwarePanel;
class PortModelFile;
class Registers;
class Reporting;

// The main window's load and unload events: start-up and shutdown.
class Startup {
  public:
    Startup(Context& ctx, Settings& settings, MainForm& form, Reporting& report, Registers& regs,
            ByteReader& reader, HardwarePanel& hardware, PortModelFile& portFile,
            DeviceListHandlers& deviceList)
        : ctx_(ctx),
          settings_(settings),
          form_(form),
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
    Settings& settings_;
    MainForm& form_;
    Reporting& report_;
    Registers& regs_;
    ByteReader& reader_;
    HardwarePanel& hardware_;
    PortModelFile& portFile_;
    DeviceListHandlers& deviceList_;
};

}  // namespace voltrix
