#include "app/device_list_handlers.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/form_choices.h"
#include "app/main_form.h"
#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/hex_view.h"
#include "devices/catalog.h"
#include "devices/device_selection.h"
#include "devices/programming_options.h"
#include "operations/flash/flash_id.h"

namespace voltrix {

namespace {

constexpr const char* kDevicePrompt = "Please Select Device on this List";

}  // namespace

void DeviceListHandlers::FillDeviceList() {
    ComboBox& list = form_.Device;
    // Drop whatever the list held before (its design-time entries).
    for (int n = list.ListCount(); n > 0; --n)
        list.RemoveItem(0);
    for (std::string& entry : DeviceListEntries())
        list.AddItem(std::move(entry));
}

void DeviceListHandlers::Device_Click() {
    MainForm& f = form_;

    const int row = f.Device.ListIndex();
    if (row < 0) {
        f.Device.Text = kDevicePrompt;
        return;
    }
    // A refused entry clears the selection (which comes back here with no
    // entry) and keeps the previous device in force.
    if (!selection_.SelectRow(row, SpeedOf(f))) {
        f.Device.SetListIndex(-1);
        return;
    }
    const DeviceDescriptor& device = Descriptor(ctx_.selection.Device);

    // The 24Cxx parts under 1 KiB have one page of the view: page 0.
    f.VScroll1.SetMax(std::max(ctx_.selection.DeviceSize / 256 - 1, 0));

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
    // A serial EEPROM is erased by writing FFh into every byte.
    if (device.familyKind == DeviceFamilyKind::SerialEeprom) {
        f.EraseFlash_button.Enabled = true;
        f.menuEraseFlash.Enabled = true;
    }
    // A row the board cannot erase (a UV EPROM) has no erase to tick; a
    // tick given for another row does not carry over to it.
    f.EraseBeforeProgramming.Visible = true;
    f.EraseBeforeProgramming.Enabled = ErasesInSocket(device);
    if (!f.EraseBeforeProgramming.Enabled)
        f.EraseBeforeProgramming.Value = 0;
    f.PleaseSelect.Visible = false;
    // The selection cleared the range; so goes its label.
    f.DeviceRange.Visible = false;
    f.DeviceRange.Caption.clear();
    f.Frame3.Visible = true;
    f.BufferDisplay.Visible = true;

    if (device.algorithm == ProgramAlgorithm::P29C256)
        flashId_.ProbeFlashID();

    if (device.familyKind != DeviceFamilyKind::Microcontroller) {
        f.CheckData.Value = 0;
        f.CheckData.Enabled = false;
        f.CheckCode.Value = 1;
        f.CheckCode.Enabled = false;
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
    // The option chosen is the datasheet's voltage (21V for a 2732A, 25V for
    // a 2732): 12.5 V programs nothing on those. Choosing the option runs
    // its click handler, as the operator's click does.
    if (ctx_.selection.VoltageClass == 0) {
        f.Voltage_button[0].Enabled = true;
    } else {
        for (int i = 1; i <= ctx_.selection.VoltageClass && i <= 3; ++i)
            f.Voltage_button[i].Enabled = true;
    }
    f.Voltage_button.SetValue(SuggestedVoltageOption(device), true);

    if (ctx_.buffers.CodeBufferLoaded == 1) {
        for (Control* c : std::initializer_list<Control*>{&f.Erase_button, &f.menuEraseCode,
                                                          &f.Program_button, &f.menuProgramCode,
                                                          &f.Verify_button, &f.menuVerifyCode})
            c->Enabled = true;
    }
    if (ctx_.buffers.DataBufferLoaded == 1) {
        f.CheckData.Value = 1;
        for (Control* c : std::initializer_list<Control*>{&f.Erase_button, &f.menuEraseData,
                                                          &f.Program_button, &f.menuProgramData,
                                                          &f.Verify_button, &f.menuVerifyData})
            c->Enabled = true;
    }

    selection_.AnnounceSelection();
}

void DeviceListHandlers::ResetDeviceControls() {
    MainForm& f = form_;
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
    view_.SetShown(BufferView::Code);

    for (Control* c : std::initializer_list<Control*>{
             &f.menuProgramData,   &f.menuReadData,    &f.menuDisplayData, &f.menuVerifyData,
             &f.menuEraseData,     &f.menuProgramCode, &f.menuDisplayCode, &f.menuReadCode,
             &f.menuVerifyCode,    &f.menuEraseCode,   &f.menuEraseFlash,  &f.menuBlankCheck,
             &f.EraseFlash_button, &f.Verify_button,   &f.Program_button,  &f.Read_button,
             &f.Display_button,    &f.Blank_button,    &f.Erase_button,    &f.CheckData,
             &f.CheckCode})
        c->Enabled = false;
    // No device, no erase to tick.
    f.EraseBeforeProgramming.Enabled = false;

    f.FileNameDataLabel.Visible = false;
    f.FileNameDataSize.Visible = false;
    f.FileNameDataText.Visible = false;
    f.menuFlashShowCodeID.Enabled = false;
    f.Frame3.Caption = "Code Buffer Hex/Ascii Display";
}

void DeviceListHandlers::Slider1_Change() {
    options_.SpeedChanged(SpeedOf(form_));
}

}  // namespace voltrix
