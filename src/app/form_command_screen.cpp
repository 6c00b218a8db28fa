#include "app/form_command_screen.h"

#include <utility>

#include "app/main_form.h"
#include "buffers/hex_view.h"

namespace voltrix {

namespace {
constexpr Color kButtonHighlight = 0x80000014;  // system colour 20
}  // namespace

void FormCommandScreen::ShowStatus(const std::string& text) {
    form_.sbStatusBar.SimpleText = text;
}

void FormCommandScreen::ShowVerifying(bool running) {
    form_.Verify_button.BackColor = running ? kButtonHighlight : kButtonFace;
}

// A scroll bar that moves raises its change, and the view shows the page.
void FormCommandScreen::ScrollToFirstPage() {
    form_.VScroll1.SetValue(0);
}

void FormCommandScreen::ShowCodeRead(std::int32_t codeLength) {
    form_.VScroll1.SetMax(CodePageScrollMax(codeLength));
    view_.DisplayPageMemory();
}

int FormCommandScreen::ScrollPage() const {
    return form_.VScroll1.Value();
}

void FormCommandScreen::ShowDevicePage(std::string text) {
    form_.BufferDisplay.SetText(std::move(text));
}

}  // namespace voltrix
