#include "app/startup.h"

#include <charconv>
#include <optional>

#include "app/commands.h"
#include "app/device_list_handlers.h"
#include "app/hardware_panel.h"
#include "app/main_form.h"
#include "app/reporting.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/hex_line.h"
#include "hardware/byte_reader.h"
#include "hardware/port_model_file.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

constexpr const char* kSection = "Settings";

// Geometry values are whole numbers of twips. Anything else in the store
// (edited by hand, written by another program) falls back to the default;
// whether the window lands on a screen is checked by the window itself,
// which knows the screens.
int GeometryValue(Settings& settings, const char* key, int fallback) {
    const std::optional<std::string> text = settings.GetSetting(kSection, key);
    if (!text)
        return fallback;
    const char* first = text->data();
    const char* last = first + text->size();
    while (first < last && *first == ' ')
        ++first;
    while (last > first && last[-1] == ' ')
        --last;
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last)
        return fallback;
    // Beyond +-10 million twips no screen exists; treat it as garbage.
    if (value < -10000000 || value > 10000000)
        return fallback;
    return value;
}

}  // namespace

void Startup::RestoreGeometry() {
    MainForm& f = form_;
    f.Left = GeometryValue(settings_, "MainLeft", 100);
    f.Top = GeometryValue(settings_, "MainTop", 100);
    f.Width = GeometryValue(settings_, "MainWidth", 100);
    f.Height = GeometryValue(settings_, "MainHeight", 6500);
}

void Startup::SaveGeometry() {
    MainForm& f = form_;
    settings_.SaveSetting(kSection, "MainLeft", std::to_string(f.Left));
    settings_.SaveSetting(kSection, "MainTop", std::to_string(f.Top));
    settings_.SaveSetting(kSection, "MainWidth", std::to_string(f.Width));
    settings_.SaveSetting(kSection, "MainHeight", std::to_string(f.Height));
}

void Startup::Form_Load() {
    State& s = ctx_.s;
    MainForm& f = form_;

    RestoreGeometry();
    f.Frame3.Height = 241;
    f.Frame3.Top = 72;
    f.Frame3.Width = 481;
    ctx_.selection.SettleFactor = 5;
    ctx_.selection.PulseFactor = 100;
    ctx_.selection.ExtraPulseFactor = 500;
    deviceList_.ResetDeviceControls();
    f.VoltrixHardwareFound.Caption = "NO HARDWARE FOUND !!!";
    f.Ready_label.ForeColor = kGrayText;
    regs_.ForgetBoard();

    regs_.InitRegisterMaps();
    portFile_.LoadPortModelFile();
    if (s.PortBase == 0)
        hardware_.TestHardware_button_Click();
    regs_.SelectRegisterMap();

    report_.DataFlowIndicatorOff();
    report_.ProgramIndicatorOff();
    report_.ErrorIndicatorOff();
    f.SystemLog.SetText("");
    if (!portFile_.StaleNotice().empty())
        report_.LogMessage(portFile_.StaleNotice());
    f.VScroll1.SetMax(0);

    deviceList_.FillDeviceList();
    regs_.Reset();

    reader_.BuildDecodingTables();
    for (int n = 0; n < 256; ++n) {
        ctx_.selection.MidAddressMap[static_cast<size_t>(n)] = static_cast<std::int16_t>(n);
        ctx_.selection.HighAddressMap[static_cast<size_t>(n)] = static_cast<std::int16_t>(n);
    }
    SetMainWindowTitle(f, settings_);
    f.Loaded = true;
    report_.PlaySoundEvent(Sound::Init);
}

void Startup::Form_Unload() {
    MainForm& f = form_;
    regs_.Reset();
    f.frmAbout.Visible = false;
    f.frmDisplay1.Visible = false;
    f.frmDisplay1.Loaded = false;
    if (f.State != WindowState::Minimized)
        SaveGeometry();
    f.Loaded = false;
}

}  // namespace voltrix
