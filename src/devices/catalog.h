#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

// Columns of a DeviceCatalog row.
enum CatalogColumn {
    kColName = 0,
    kColFamily = 1,
    kColSubtype = 2,
    kColSizeKiB = 3,
    kColReg1ExtraBits = 4,
    kColReg3ExtraBits = 5,
    kColVoltageClass = 6,
    kColAvailable = 7,
};

// Every catalog name is stored padded with blanks to this width.
inline constexpr std::size_t kCatalogNameWidth = 30;
inline constexpr const char* kNotAvailablePrefix = "N/A - ";

// The built-in table of devices and the device list filled from it.
class Catalog {
  public:
    explicit Catalog(Context& ctx) : ctx_(ctx) {}

    void FillCatalog();
    void FillDeviceList();

  private:
    Context& ctx_;
};

}  // namespace voltrix
