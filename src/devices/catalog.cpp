#include "devices/catalog.h"

#include <array>

#include "app/main_form.h"
#include "base/state.h"
#include "base/device_descriptor.h"

namespace voltrix {

namespace {

std::string PaddedName(std::string_view name) {
    std::string padded(name);
    if (padded.size() < kCatalogNameWidth)
        padded.resize(kCatalogNameWidth, ' ');
    return padded;
}

}  // namespace

void Catalog::FillCatalog() {
    auto& table = ctx_.s.DeviceCatalog;
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceDescriptor& r = Descriptor(DeviceKeyOfRow(row));
        auto& out = table[static_cast<std::size_t>(row)];
        out[kColName] = PaddedName(r.name);
        out[kColFamily] = std::string(r.family);
        out[kColSubtype] = std::string(r.subtype);
        out[kColSizeKiB] = std::string(r.sizeKiB);
        out[kColReg1ExtraBits] = std::string(r.reg1ExtraBits);
        out[kColReg3ExtraBits] = std::string(r.reg3ExtraBits);
        out[kColVoltageClass] = std::string(r.voltageClass);
        out[kColAvailable] = std::string(r.available);
    }
}

void Catalog::FillDeviceList() {
    ComboBox& list = ctx_.form.Device;
    // Drop whatever the list held before (its design-time entries).
    for (int n = list.ListCount(); n > 0; --n)
        list.RemoveItem(0);

    const auto& table = ctx_.s.DeviceCatalog;
    int lastRow = 0;
    for (int row = 1; row < kCatalogRows; ++row)
        if (!table[static_cast<std::size_t>(row)][kColName].empty())
            lastRow = row;

    for (int row = 0; row <= lastRow; ++row) {
        const auto& r = table[static_cast<std::size_t>(row)];
        if (r[kColAvailable] == "Y") {
            list.AddItem(r[kColName]);
        } else {
            list.AddItem(kNotAvailablePrefix + r[kColName]);
        }
    }
}

}  // namespace voltrix
