#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form_choices.h"
#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "devices/catalog.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

struct SelectionCase {
    const char* name;
    const char* code;
    std::int32_t size;
    std::int32_t settle, pulse, extraPulse;
    int voltageClass;
    const char* vpp;
    // Erase Flsh and "Erase before programming" are offered (the flash
    // identifier too, for the parallel parts).
    bool eraseFlash;
};

// Every entry the operator can select.
const SelectionCase kSelectable[] = {
    {"Eprom 2732A", "P1", 4096, 50, 20000, 100000, 3, "21V", false},
    {"Eprom 2732B", "P1", 4096, 50, 20000, 100000, 1, "12.5V", false},
    {"Eprom 2732", "P1", 4096, 50, 20000, 100000, 3, "25V", false},
    {"Eprom 27C32", "P1", 4096, 50, 20000, 100000, 3, "25V", false},
    {"Eprom 2764", "P2", 8192, 50, 20000, 100000, 3, "12.5V", false},
    {"Eprom 27C64", "P2", 8192, 50, 20000, 100000, 1, "12.5V", false},
    {"Eprom 27128", "P3", 16384, 5, 100, 500, 3, "12.5V", false},
    {"Eprom 27C128", "P3", 16384, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27256", "P4", 32768, 5, 100, 500, 3, "12.5V", false},
    {"Eprom 27C256", "P4", 32768, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C512", "P5", 65536, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C1001", "P6", 131072, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C010", "P6", 131072, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C2001", "P7", 262144, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C020", "P7", 262144, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C4001", "P8", 524288, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C040", "P8", 524288, 5, 100, 500, 1, "12.5V", false},
    {"Eprom 27C801", "P9", 1048576, 2, 50, 250, 1, "12.5V", false},
    {"Eprom 27C080", "P9", 1048576, 2, 50, 250, 1, "12.5V", false},
    {"Eeprom XICOR X28C256", "EN", 32768, 5, 100, 500, 0, "5V", true},
    {"Eeprom 24C08 Serial (8 pins)", "SA", 1024, 5, 100, 500, 0, "5V", true},
    {"Eeprom 24C16 Serial (8 pins)", "SB", 2048, 5, 100, 500, 0, "5V", true},
    {"Eeprom 24C32 Serial (8 pins)", "SC", 4096, 5, 100, 500, 0, "5V", true},
};

TEST(DeviceSelectionTest, EachSelectableRowSetsItsDeviceState) {
    for (const SelectionCase& c : kSelectable) {
        SCOPED_TRACE(c.name);
        test::StartedProgram t;
        t.program.selection.ProgrammingVoltage = 21;  // an earlier EPROM's choice
        t.Select(c.name);
        const MainForm& f = t.program.form;

        EXPECT_EQ(t.program.selection.SelectedDeviceName, c.name);
        EXPECT_EQ(t.program.selection.DeviceCode, c.code);
        EXPECT_EQ(t.program.selection.DeviceSize, c.size);
        EXPECT_EQ(t.program.buffers.CodeLength, c.size);
        EXPECT_EQ(t.program.selection.SettleFactor, c.settle);
        EXPECT_EQ(t.program.selection.PulseFactor, c.pulse);
        EXPECT_EQ(t.program.selection.ExtraPulseFactor, c.extraPulse);
        EXPECT_EQ(t.program.selection.VoltageClass, c.voltageClass);
        EXPECT_EQ(f.VScroll1.Max, c.size / 256 - 1);
        // Slider at its start position 18: d = 2.
        EXPECT_EQ(t.program.selection.ProgramPulseCount, 2 * c.pulse + 2);

        // Voltage options: class 0 offers 5V only, classes 1..3 add one each.
        for (int i = 0; i < 4; ++i) {
            const bool offered = c.voltageClass == 0 ? i == 0 : (i >= 1 && i <= c.voltageClass);
            EXPECT_EQ(f.Voltage_button[i].Enabled, offered) << "option " << i;
        }
        // The option chosen is the datasheet's voltage, the one suggested.
        const std::string vpp = c.vpp;
        const int chosen = vpp == "5V" ? 0 : vpp == "12.5V" ? 1 : vpp == "21V" ? 2 : 3;
        EXPECT_EQ(f.Voltage_button.Chosen(), chosen);
        EXPECT_EQ(t.program.selection.ProgrammingVoltage, chosen == 0   ? 21
                                                          : chosen == 1 ? 12
                                                          : chosen == 2 ? 21
                                                                        : 25);

        std::vector<std::string> expectedLog;
        if (chosen == 1)
            expectedLog.push_back("Most Common Programming Voltage Selected: 12.5 Volts!!!");
        if (chosen >= 2)
            expectedLog.push_back("BE CAREFULL!!! You just Selected Programming Voltage as " +
                                  vpp.substr(0, 2) + " Volts!!!");
        expectedLog.push_back(std::string("Device ") + c.name + " was Selected");
        expectedLog.push_back("Device Size is: " + std::to_string(c.size) +
                              " Bytes, Initial VPP suggested: " + c.vpp);
        EXPECT_EQ(t.LogLines(), expectedLog);
        EXPECT_EQ(t.platform.sounds, std::vector<std::string>{"./done.wav"});

        EXPECT_TRUE(f.Read_button.Enabled);
        EXPECT_TRUE(f.Blank_button.Enabled);
        EXPECT_TRUE(f.Display_button.Enabled);
        EXPECT_EQ(f.EraseFlash_button.Enabled, c.eraseFlash);
        EXPECT_EQ(f.menuFlashShowCodeID.Enabled, c.eraseFlash && c.code[0] != 'S');
        EXPECT_EQ(f.EraseBeforeProgramming.Enabled, c.eraseFlash);
        EXPECT_EQ(f.EraseBeforeProgramming.Value, 0);
        EXPECT_FALSE(f.PleaseSelect.Visible);
        EXPECT_EQ(f.CheckCode.Value, 1);
        EXPECT_EQ(f.CheckData.Value, 0);
        EXPECT_FALSE(f.CheckCode.Enabled);
        EXPECT_EQ(f.Show_button.Caption, "Show Code");
        EXPECT_TRUE(f.Show_button.Enabled);
        // No code file yet: nothing to program or verify.
        EXPECT_FALSE(f.Program_button.Enabled);
        EXPECT_FALSE(f.Verify_button.Enabled);
        EXPECT_FALSE(f.Erase_button.Enabled);
    }
}

TEST(DeviceSelectionTest, RefusedEntryKeepsThePreviousDevice) {
    for (const char* refused :
         {"N/A - Eprom 2716", "N/A - Flash Atmel AT29F040", "N/A - uC Atmel AT90S2313 Micro"}) {
        SCOPED_TRACE(refused);
        test::StartedProgram t;
        t.Select("Eprom 27C256");
        t.ClearLog();
        t.platform.sounds.clear();
        t.Select(refused);
        EXPECT_EQ(t.program.selection.DeviceCode, "P4");
        EXPECT_EQ(t.program.selection.SelectedDeviceName, "Eprom 27C256");
        EXPECT_EQ(t.program.selection.DeviceSize, 32768);
        EXPECT_EQ(t.program.form.Device.ListIndex(), -1);
        EXPECT_EQ(t.program.form.Device.Text, "Please Select Device on this List");
        EXPECT_TRUE(t.program.form.Read_button.Enabled);
        EXPECT_TRUE(t.LogLines().empty());
        EXPECT_TRUE(t.platform.sounds.empty());
    }
}

TEST(DeviceSelectionTest, RefusedEntryWithNothingSelectedLeavesNothingSelected) {
    test::StartedProgram t;
    t.Select("N/A - Eeprom Catalyst CAT28C257");
    EXPECT_EQ(t.program.selection.DeviceCode, "");
    EXPECT_TRUE(t.program.form.PleaseSelect.Visible);
    EXPECT_FALSE(t.program.form.Read_button.Enabled);
}

TEST(DeviceSelectionTest, X28C256MovesAddressBit14ToRegister1Bit7) {
    test::StartedProgram t;
    t.Select("Eprom 27C256");
    t.Select("Eeprom XICOR X28C256");
    const auto& mid = t.program.selection.MidAddressMap;
    EXPECT_EQ(mid[63], 63);
    EXPECT_EQ(mid[64], 128);
    EXPECT_EQ(mid[127], 191);
    EXPECT_EQ(mid[128], 128);
    EXPECT_EQ(mid[255], 255);
    EXPECT_EQ(t.program.selection.HighAddressMap[4], 4);
    // A 5V part keeps the voltage the EPROM before it chose.
    EXPECT_EQ(t.program.selection.ProgrammingVoltage, 12);
}

TEST(DeviceSelectionTest, ReselectingRebuildsTheAddressMaps) {
    test::StartedProgram t;
    t.Select("Eeprom XICOR X28C256");
    t.Select("Eprom 27C256");
    EXPECT_EQ(t.program.selection.MidAddressMap[64], 64);
}

TEST(DeviceSelectionTest, LoadedCodeBufferEnablesProgramVerifyAndErase) {
    test::StartedProgram t;
    t.program.buffers.CodeBufferLoaded = 1;
    t.program.buffers.DataBufferLoaded = 1;
    t.Select("Eprom 2764");
    const MainForm& f = t.program.form;
    EXPECT_TRUE(f.Program_button.Enabled);
    EXPECT_TRUE(f.menuProgramCode.Enabled);
    EXPECT_TRUE(f.Verify_button.Enabled);
    EXPECT_TRUE(f.menuVerifyCode.Enabled);
    EXPECT_TRUE(f.Erase_button.Enabled);
    EXPECT_TRUE(f.menuEraseCode.Enabled);
    // A code-only device has no data buffer in use.
    EXPECT_EQ(t.program.buffers.DataBufferLoaded, 0);
    EXPECT_FALSE(f.menuProgramData.Enabled);
}

TEST(DeviceSelectionTest, SmallerDeviceMovesTheViewOntoItsLastPage) {
    test::StartedProgram t;
    t.Select("Eprom 27C080");
    MainForm& f = t.program.form;
    f.Show_button.Click();
    f.VScroll1.SetValue(4000);
    t.Select("Eeprom 24C08 Serial (8 pins)");
    EXPECT_EQ(f.VScroll1.Value(), 3);
    EXPECT_EQ(f.BufferDisplay.Text().substr(0, 10), "\r\n000300| ");
}

TEST(DeviceSelectionTest, NewSelectionClearsTheOptionsOfTheOldOne) {
    test::StartedProgram t;
    t.Select("Eprom 27256");
    t.program.form.Voltage_button.SetValue(3, true);
    t.Select("Eprom 27C256");
    const MainForm& f = t.program.form;
    EXPECT_FALSE(f.Voltage_button[3].Enabled);
    EXPECT_FALSE(f.Voltage_button[3].Value);
    EXPECT_EQ(f.Voltage_button.Chosen(), 1);
    EXPECT_EQ(t.program.selection.ProgrammingVoltage, 12);
}

// The selection of a row is the catalog's typed fields put into force; it
// leaves the window to the roof.
TEST(DeviceSelectionTest, SelectingARowTakesItsTypedFieldsAndLeavesTheWindowAlone) {
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceKey key = DeviceKeyOfRow(row);
        const DeviceDescriptor& d = Descriptor(key);
        SCOPED_TRACE(std::string(d.name));
        test::StartedProgram t;
        ASSERT_EQ(t.program.deviceSelection.SelectRow(row, SpeedOf(t.program.form)), d.available);
        if (!d.available) {
            EXPECT_EQ(t.program.selection.Device, DeviceKey::None);
            EXPECT_EQ(t.program.selection.DeviceCode, "");
            EXPECT_EQ(t.program.selection.SelectedDeviceName, "");
            continue;
        }
        EXPECT_EQ(t.program.selection.Device, key);
        EXPECT_EQ(t.program.selection.SelectedDeviceName, d.name);
        EXPECT_EQ(t.program.selection.DeviceCode,
                  (std::string{FamilyCode(d.familyKind), d.subtype}));
        EXPECT_EQ(t.program.selection.DeviceSize, static_cast<std::int32_t>(d.sizeBytes));
        EXPECT_EQ(t.program.selection.Reg1ExtraBits, d.reg1ExtraBits);
        EXPECT_EQ(t.program.selection.Reg3ExtraBits, d.reg3ExtraBits);
        EXPECT_EQ(t.program.selection.VoltageClass, d.voltageClass);
        const MainForm& f = t.program.form;
        EXPECT_EQ(f.Device.ListIndex(), -1);
        EXPECT_FALSE(f.Read_button.Enabled);
        EXPECT_TRUE(f.PleaseSelect.Visible);
        EXPECT_EQ(f.Voltage_button.Chosen(), -1);
        EXPECT_TRUE(t.LogLines().empty());
    }
}

}  // namespace
}  // namespace voltrix
