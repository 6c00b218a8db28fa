#include "devices/device_selection.h"

#include <string>

#include "base/buffer_state.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "devices/catalog.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"

namespace voltrix {

bool DeviceSelection::SelectRow(int row, SpeedSetting speed) {
    const DeviceKey key = DeviceKeyOfRow(row);
    const DeviceDescriptor& device = Descriptor(key);
    // A refused row keeps the previous device, its name included, in force.
    if (key == DeviceKey::None || !device.available)
        return false;

    ctx_.selection.SelectedDeviceName = std::string(device.name);
    ctx_.selection.DeviceFamily = std::string(1, FamilyCode(device.familyKind));
    ctx_.selection.DeviceSubtype = std::string(1, device.subtype);
    ctx_.selection.Reg1ExtraBits = device.reg1ExtraBits;
    ctx_.selection.Reg3ExtraBits = device.reg3ExtraBits;
    ctx_.selection.VoltageClass = device.voltageClass;
    ctx_.selection.DeviceCode = ctx_.selection.DeviceFamily + ctx_.selection.DeviceSubtype;
    ctx_.selection.Device = key;
    ctx_.selection.Range = {};

    for (int n = 0; n < 256; ++n) {
        ctx_.selection.MidAddressMap[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);
        ctx_.selection.HighAddressMap[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);
    }
    // These flash parts take address bit 18 on register-3 bit 3, not bit 2.
    if (device.quirk == AddressQuirk::HighBit18OnReg3Bit3) {
        ctx_.selection.HighAddressMap[4] = 8;
        ctx_.selection.HighAddressMap[5] = 9;
        ctx_.selection.HighAddressMap[6] = 10;
        ctx_.selection.HighAddressMap[7] = 11;
    }
    // The X28C256 has address bit 14 on register-1 bit 7.
    if (device.quirk == AddressQuirk::A14OnReg1Bit7) {
        for (int n = 64; n <= 127; ++n)
            ctx_.selection.MidAddressMap[static_cast<std::size_t>(n)] =
                static_cast<std::int16_t>(n + 64);
    }

    ctx_.selection.SettleFactor = device.factors.settle;
    ctx_.selection.PulseFactor = device.factors.pulse;
    ctx_.selection.ExtraPulseFactor = device.factors.extraPulse;

    addr_.CEOFF();
    addr_.OEOFF();
    // Serial parts share the chip-enable line as their clock and stay enabled.
    if (device.familyKind == DeviceFamilyKind::SerialEeprom) {
        addr_.CEON();
        addr_.OEON();
    }
    options_.ApplyProgramSpeed(speed);

    ctx_.selection.DeviceSize = static_cast<std::int32_t>(device.sizeBytes);
    ctx_.buffers.CodeLength = ctx_.selection.DeviceSize;
    // A code-only device has no data buffer in use.
    if (device.familyKind != DeviceFamilyKind::Microcontroller)
        ctx_.buffers.DataBufferLoaded = 0;
    return true;
}

void DeviceSelection::AnnounceSelection() {
    report_.ErrorIndicatorOff();
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device " + ctx_.selection.SelectedDeviceName + " was Selected");
    report_.LogMessage("Device Size is: " + std::to_string(ctx_.buffers.CodeLength) +
                       " Bytes, Initial VPP suggested: " +
                       std::string(VoltageOptionCaption(
                           SuggestedVoltageOption(Descriptor(ctx_.selection.Device)))));
    report_.PlaySoundEvent(Sound::Done);
}

}  // namespace voltrix
