#include "app/main_form.h"

namespace voltrix {

namespace {

std::vector<OptionButton> Options(const std::vector<std::pair<const char*, const char*>>& items) {
    std::vector<OptionButton> v;
    for (const auto& [name, caption] : items)
        v.emplace_back(name, caption);
    return v;
}

}  // namespace

Display1Form::Display1Form() {
    BufferDisplay.SetText("Text1");
    BufferDisplay.FontName = "Arial Monospaced";
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "Command" + std::to_string(i);
        Commands.emplace_back(name, name);
    }
}

MainForm::MainForm()
    : Voltage_button(Options({{"Voltage_button(0)", "5V"},
                              {"Voltage_button(1)", "12.5V"},
                              {"Voltage_button(2)", "21V"},
                              {"Voltage_button(3)", "25V"}})),
      HiLow_button(Options({{"HiLow_button(0)", "Both"},
                            {"HiLow_button(1)", "Hi Byte"},
                            {"HiLow_button(2)", "Low Byte"}})),
      LPTSelection(Options({{"LPTSelection(0)", "378h"},
                            {"LPTSelection(1)", "278h"},
                            {"LPTSelection(2)", "3BCh"}})) {
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        LoadSetups.emplace_back("LoadSetup" + n, "Load Setup #&" + n);
        LoadSetups.back().Enabled = false;
        SaveSetups.emplace_back("SaveSetup" + n, "Save Setup #&" + n);
    }
    mnuFileSaveCode.Enabled = false;
    mnuFileSaveCodeAs.Enabled = false;
    mnuFileOpenData.Enabled = false;
    mnuFileSaveData.Enabled = false;
    mnuFileSaveDataAs.Enabled = false;

    tbToolBar.emplace_back("OpenCode", "Open", "Open File into Code Buffer");
    tbToolBar.emplace_back("SaveCode", "Save", "Save Code Buffer Into File");
    tbToolBar.emplace_back("", "", "", true);
    tbToolBar.emplace_back("OpenData", "Open", "Open File into Data Buffer");
    tbToolBar.emplace_back("SaveData", "Save", "Save Data Buffer into File");

    Slider1.Min = 0;
    Slider1.Max = 20;
    Slider1.SetValue(18);
    Slider1.ToolTipText = "Slow Down or Speed Up Programming Speed";
    HiLow_button[0].Value = true;
    Voltage_button[1].ToolTipText = "Most CMOS actual Eproms use this Programming Voltage.";
    Voltage_button[2].ToolTipText =
        "Carefull. Few Eproms Use This Programming Voltage.  Can damage wrong eproms.";
    Voltage_button[3].ToolTipText = Voltage_button[2].ToolTipText;
    Frame10.ToolTipText = "All Bytes, Even Bytes or Odd Bytes";
    TestHardware_button.ToolTipText = "Test Communication LPT port";

    Device.Text = "Please Select Device on this List";
    DeviceRange.Visible = false;
    SystemLog.Locked = true;
    SystemLog.ToolTipText = "Double Click to Save to Voltrix.Log file";
    BufferDisplay.FontName = "Arial Monospaced";
    BufferDisplay.Locked = true;
    BufferDisplay.ToolTipText = "Double Click to Save to Voltrix.Buf file";

    for (Label* l : {&Error_label, &Program_label, &DataFlow_label, &Ready_label})
        l->ForeColor = kGrayText;
}

}  // namespace voltrix
