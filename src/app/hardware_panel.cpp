#include "app/hardware_panel.h"

#include <iterator>
#include <string>

#include "app/main_form.h"
#include "base/number_text.h"
#include "base/reporter.h"
#include "hardware/detector.h"

namespace voltrix {

namespace {

struct LptOption {
    std::int16_t base;
    const char* text;
};
// LPTSelection index -> port.
constexpr LptOption kLptOptions[] = {{0x378, "378h"}, {0x278, "278h"}, {0x3BC, "3BCh"}};

}  // namespace

void HardwarePanel::TestHardware_button_Click() {
    Label& found = form_.VoltrixHardwareFound;
    found.ForeColor = kYellow;
    found.Caption = "NO HARDWARE FOUND";
    detector_.SearchPorts();
}

void HardwarePanel::LPTSelection_Click(int /*index*/) {
    MainForm& f = form_;
    for (int i = 0; i < static_cast<int>(std::size(kLptOptions)); ++i) {
        if (i >= f.LPTSelection.Count() || !f.LPTSelection[i].Value)
            continue;
        const LptOption& option = kLptOptions[i];
        f.PortSelected.SetText(option.text);
        report_.LogMessage(std::string("Port Selection changed to ") + option.text);
        detector_.UsePort(option.base);
    }
}

void HardwarePanel::ForceVoltrix4_Click() {
    detector_.ForceModel(4);
}
void HardwarePanel::ForceVoltrix5_Click() {
    detector_.ForceModel(5);
}
void HardwarePanel::ForceVoltrix6_Click() {
    detector_.ForceModel(6);
}

// Choosing the option raises its click, which logs the choice.
void HardwarePanel::ShowPortFound(std::int16_t port) {
    MainForm& f = form_;
    f.Ready_label.ForeColor = kWhite;
    for (int i = 0; i < static_cast<int>(std::size(kLptOptions)); ++i)
        if (kLptOptions[i].base == port)
            f.LPTSelection.SetValue(i, true);
}

void HardwarePanel::ShowModelFound(int model, std::int16_t port) {
    Label& found = form_.VoltrixHardwareFound;
    found.Caption = "MODEL " + std::to_string(model) + " - PC port " +
                    HexText(static_cast<std::uint16_t>(port)) + "h";
    found.ForeColor = kButtonText;
}

void HardwarePanel::ShowModelForced(int model) {
    MainForm& f = form_;
    f.VoltrixHardwareFound.Caption = "Operator Forced Model " + std::to_string(model);
    f.VoltrixHardwareFound.ForeColor = kPink;
    f.Ready_label.ForeColor = kPink;
}

void HardwarePanel::ToggleProgramIndicator() {
    Label& label = form_.Program_label;
    label.ForeColor = label.ForeColor == kGrayText ? kWhite : kGrayText;
    // Programming keeps the thread busy, so the label must repaint now.
    dialogs_.Refresh();
}

}  // namespace voltrix
