#include "app/buffer_controls.h"

#include <string>

#include "app/main_form.h"

namespace voltrix {

namespace {

std::string SizeCaption(std::int32_t length) {
    return "(" + std::to_string(length) + ")";
}

}  // namespace

int BufferControls::PageScrollValue() const {
    return form_.VScroll1.Value();
}

void BufferControls::SetPageScrollMax(int max) {
    form_.VScroll1.SetMax(max);
}

std::string BufferControls::PageText() const {
    return form_.BufferDisplay.Text();
}

void BufferControls::ShowPageText(std::string text) {
    form_.BufferDisplay.SetText(std::move(text));
}

void BufferControls::ShowPageCaption(const std::string& caption) {
    form_.Frame3.Caption = caption;
}

void BufferControls::ShowStatus(const std::string& text) {
    form_.sbStatusBar.SimpleText = text;
}

void BufferControls::CodeFileNamed(const std::string& caption) {
    form_.FileNameCodeText.Caption = caption;
}

void BufferControls::DataFileNamed(const std::string& caption) {
    form_.FileNameDataText.Caption = caption;
}

void BufferControls::CodeFileLoaded(const CodeFileShown& shown) {
    MainForm& f = form_;
    if (shown.deviceSelected) {
        f.Verify_button.Enabled = true;
        f.menuVerifyCode.Enabled = true;
        f.Program_button.Enabled = true;
        f.menuProgramCode.Enabled = true;
    }
    f.FileNameCodeSize.Caption = SizeCaption(shown.length);
    f.FileNameCodeSums.Caption = shown.sums;
    f.ToolbarButtonAt(2).Enabled = true;
    f.mnuFileSaveCode.Enabled = true;
    f.mnuFileSaveCodeAs.Enabled = true;
    f.menuEraseCode.Enabled = true;
    f.Erase_button.Enabled = true;

    f.CheckCode.Enabled = shown.codeAndData;
    f.CheckData.Enabled = shown.codeAndData;
    f.CheckCode.Value = 1;
    f.CheckData.Value = 0;
}

void BufferControls::DataFileLoaded() {
    MainForm& f = form_;
    f.ToolbarButtonAt(5).Enabled = true;
    for (Control* c :
         {static_cast<Control*>(&f.Verify_button), static_cast<Control*>(&f.menuVerifyData),
          static_cast<Control*>(&f.Program_button), static_cast<Control*>(&f.menuProgramData),
          static_cast<Control*>(&f.mnuFileSaveData), static_cast<Control*>(&f.mnuFileSaveDataAs),
          static_cast<Control*>(&f.Erase_button), static_cast<Control*>(&f.menuEraseData)})
        c->Enabled = true;
}

void BufferControls::CodeSizeChanged(std::int32_t length, const std::string& sums) {
    form_.FileNameCodeSize.Caption = SizeCaption(length);
    form_.FileNameCodeSums.Caption = sums;
}

void BufferControls::CodeBufferErased() {
    MainForm& f = form_;
    f.Verify_button.Enabled = false;
    f.menuVerifyCode.Enabled = false;
    f.Program_button.Enabled = false;
    f.menuProgramCode.Enabled = false;
}

void BufferControls::DataBufferErased() {
    MainForm& f = form_;
    f.Verify_button.Enabled = false;
    f.menuVerifyData.Enabled = false;
    f.Program_button.Enabled = false;
    f.menuProgramData.Enabled = false;
}

}  // namespace voltrix
