#include "devices/device_selection.h"

#include <string>

#include "base/reporter.h"
#include "base/state.h"
#include "devices/catalog.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"

namespace voltrix {

bool DeviceSelection::SelectRow(int row) {
    State& s = ctx_.s;
    const DeviceKey key = DeviceKeyOfRow(row);
    const DeviceDescriptor& device = Descriptor(key);
    // A refused row keeps the previous device, its name included, in force.
    if (key == DeviceKey::None || !device.available)
        return false;

    s.SelectedDeviceName = std::string(device.name);
    s.DeviceFamily = std::string(1, FamilyCode(device.familyKind));
    s.DeviceSubtype = std::string(1, device.subtype);
    s.Reg1ExtraBits = device.reg1ExtraBits;
    s.Reg3ExtraBits = device.reg3ExtraBits;
    s.VoltageClass = device.voltageClass;
    s.DeviceCode = s.DeviceFamily + s.DeviceSubtype;
    s.Device = key;

    for (int n = 0; n < 256; ++n) {
        s.MidAddressMap[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);
        s.HighAddressMap[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);
    }
    // These flash parts take address bit 18 on register-3 bit 3, not bit 2.
    if (device.quirk == AddressQuirk::HighBit18OnReg3Bit3) {
        s.HighAddressMap[4] = 8;
        s.HighAddressMap[5] = 9;
        s.HighAddressMap[6] = 10;
        s.HighAddressMap[7] = 11;
    }
    // The X28C256 has address bit 14 on register-1 bit 7.
    if (device.quirk == AddressQuirk::A14OnReg1Bit7) {
        for (int n = 64; n <= 127; ++n)
            s.MidAddressMap[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n + 64);
    }

    s.SettleFactor = device.factors.settle;
    s.PulseFactor = device.factors.pulse;
    s.ExtraPulseFactor = device.factors.extraPulse;

    addr_.CEOFF();
    addr_.OEOFF();
    // Serial parts share the chip-enable line as their clock and stay enabled.
    if (device.familyKind == DeviceFamilyKind::SerialEeprom) {
        addr_.CEON();
        addr_.OEON();
    }
    options_.ApplyProgramSpeed();

    s.DeviceSize = static_cast<std::int32_t>(device.sizeBytes);
    s.CodeLength = s.DeviceSize;
    // A code-only device has no data buffer in use.
    if (device.familyKind != DeviceFamilyKind::Microcontroller)
        s.DataBufferLoaded = 0;
    return true;
}

void DeviceSelection::AnnounceSelection() {
    const State& s = ctx_.s;
    report_.ErrorIndicatorOff();
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device " + s.SelectedDeviceName + " was Selected");
    report_.LogMessage("Device Size is: " + std::to_string(s.CodeLength) +
                       " Bytes, Initial VPP suggested: " + (s.VoltageClass == 0 ? "5V" : "12.5V"));
    report_.PlaySoundEvent(Sound::Done);
}

}  // namespace voltrix
