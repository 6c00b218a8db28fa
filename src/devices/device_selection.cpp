#include "devices/device_selection.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/main_form.h"
#include "base/reporter.h"
#include "base/state.h"
#include "base/text.h"
#include "devices/catalog.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"
#include "operations/flash/flash_id.h"

namespace voltrix {

namespace {

constexpr const char* kDevicePrompt = "Please Select Device on this List";

std::int32_t ToInt32(const std::string& text) {
    return static_cast<std::int32_t>(std::stol(text));
}
std::int16_t ToInt16(const std::string& text) {
    return static_cast<std::int16_t>(std::stoi(text));
}

}  // namespace

void DeviceSelection::Device_Click() {
    State& s = ctx_.s;
    MainForm& f = ctx_.form;

    const int row = f.Device.ListIndex();
    if (row < 0) {
        f.Device.Text = kDevicePrompt;
        return;
    }
    // A refused entry clears the selection (which comes back here with no
    // entry) and keeps the previous device, its name included, in force.
    const std::string name = Trim(f.Device.Text);
    if (name.rfind("N/A", 0) == 0) {
        f.Device.SetListIndex(-1);
        return;
    }
    s.SelectedDeviceName = name;

    const auto& entry = s.DeviceCatalog[static_cast<std::size_t>(row)];
    s.DeviceFamily = entry[kColFamily];
    s.DeviceSubtype = entry[kColSubtype];
    const std::int32_t sizeKiB = ToInt32(entry[kColSizeKiB]);
    s.Reg1ExtraBits = ToInt16(entry[kColReg1ExtraBits]);
    s.Reg3ExtraBits = ToInt16(entry[kColReg3ExtraBits]);
    s.VoltageClass = ToInt16(entry[kColVoltageClass]);
    s.DeviceCode = s.DeviceFamily + s.DeviceSubtype;
    s.Device = DeviceKeyOfRow(row);
    const DeviceDescriptor& device = Descriptor(s.Device);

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

    // The 24Cxx parts under 1 KiB store a fractional size text; their bytes
    // come from the descriptor, and their one page of the view is page 0.
    s.DeviceSize = sizeKiB > 0 ? sizeKiB * 1024 : static_cast<std::int32_t>(device.sizeBytes);
    s.CodeLength = s.DeviceSize;
    f.VScroll1.SetMax(std::max(s.DeviceSize / 256 - 1, 0));

    f.Frame5.Visible = true;
    f.CheckBlankPriorProgramming.Visible = true;
    f.VerifyAfterProgramming.Visible = true;
    f.FrameVoltageSelection.Visible = true;

    ResetDeviceControls();

    for (Control* c :
         std::initializer_list<Control*>{&f.Read_button, &f.menuReadCode, &f.Display_button,
                                         &f.menuDisplayCode, &f.Blank_button, &f.menuBlankCheck})
        c->Enabled = true;
    if (device.familyKind == DeviceFamilyKind::ParallelEeprom ||
        device.familyKind == DeviceFamilyKind::Flash) {
        f.EraseFlash_button.Enabled = true;
        f.menuFlashShowCodeID.Enabled = true;
        f.menuEraseFlash.Enabled = true;
    }
    f.PleaseSelect.Visible = false;
    f.Frame3.Visible = true;
    f.BufferDisplay.Visible = true;

    if (device.algorithm == ProgramAlgorithm::P29C256)
        flashId_.ProbeFlashID();

    if (device.familyKind != DeviceFamilyKind::Microcontroller) {
        f.CheckData.Value = 0;
        f.CheckData.Enabled = false;
        f.CheckCode.Value = 1;
        f.CheckCode.Enabled = false;
        s.DataBufferLoaded = 0;
        f.Show_button.Enabled = true;
        f.Show_button.Caption = "Show Code";
    } else {
        f.menuEraseFlash.Enabled = true;
        f.menuEraseData.Enabled = true;
        f.menuDisplayData.Enabled = true;
        f.menuReadData.Enabled = true;
        for (int i = 3; i <= 5; ++i)
            f.ToolbarButtonAt(i).Visible = true;
        f.ToolbarButtonAt(4).Enabled = true;
        f.Show_button.Enabled = true;
        f.Show_button.Caption = "Show Data";
        f.FileNameDataLabel.Visible = true;
        f.FileNameDataSize.Visible = true;
        f.FileNameDataText.Visible = true;
        f.mnuFileOpenData.Enabled = true;
        f.CheckCode.Enabled = true;
        f.CheckData.Enabled = true;
    }

    // Class 0 offers only 5V; classes 1..3 add 12.5V, 21V and 25V in turn.
    // Choosing the option runs its click handler, as the operator's click does.
    if (s.VoltageClass == 0) {
        f.Voltage_button[0].Enabled = true;
        f.Voltage_button.SetValue(0, true);
    } else {
        for (int i = 1; i <= s.VoltageClass && i <= 3; ++i)
            f.Voltage_button[i].Enabled = true;
        f.Voltage_button.SetValue(1, true);
    }

    if (s.CodeBufferLoaded == 1) {
        for (Control* c : std::initializer_list<Control*>{&f.Erase_button, &f.menuEraseCode,
                                                          &f.Program_button, &f.menuProgramCode,
                                                          &f.Verify_button, &f.menuVerifyCode})
            c->Enabled = true;
    }
    if (s.DataBufferLoaded == 1) {
        f.CheckData.Value = 1;
        for (Control* c : std::initializer_list<Control*>{&f.Erase_button, &f.menuEraseData,
                                                          &f.Program_button, &f.menuProgramData,
                                                          &f.Verify_button, &f.menuVerifyData})
            c->Enabled = true;
    }

    report_.ErrorIndicatorOff();
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device " + s.SelectedDeviceName + " was Selected");
    report_.LogMessage("Device Size is: " + std::to_string(s.CodeLength) +
                       " Bytes, Initial VPP suggested: " + (s.VoltageClass == 0 ? "5V" : "12.5V"));
    report_.PlaySoundEvent(Sound::Done);
}

void DeviceSelection::ResetDeviceControls() {
    MainForm& f = ctx_.form;
    for (int i = 0; i < 4; ++i)
        f.Voltage_button[i].Enabled = false;
    for (int i = 0; i < 4; ++i)
        f.Voltage_button.SetValue(i, false);

    f.ToolbarButtonAt(2).Enabled = false;
    for (int i = 3; i <= 5; ++i)
        f.ToolbarButtonAt(i).Visible = false;
    f.ToolbarButtonAt(4).Enabled = false;
    f.ToolbarButtonAt(5).Enabled = false;

    f.Show_button.Enabled = false;
    f.Show_button.Caption = "Show Data";

    for (Control* c : std::initializer_list<Control*>{
             &f.menuProgramData,   &f.menuReadData,    &f.menuDisplayData, &f.menuVerifyData,
             &f.menuEraseData,     &f.menuProgramCode, &f.menuDisplayCode, &f.menuReadCode,
             &f.menuVerifyCode,    &f.menuEraseCode,   &f.menuEraseFlash,  &f.menuBlankCheck,
             &f.EraseFlash_button, &f.Verify_button,   &f.Program_button,  &f.Read_button,
             &f.Display_button,    &f.Blank_button,    &f.Erase_button,    &f.CheckData,
             &f.CheckCode})
        c->Enabled = false;

    f.FileNameDataLabel.Visible = false;
    f.FileNameDataSize.Visible = false;
    f.FileNameDataText.Visible = false;
    f.menuFlashShowCodeID.Enabled = false;
    f.Frame3.Caption = "Code Buffer Hex/Ascii Display";
}

}  // namespace voltrix
