#include "app/buffer_handlers.h"

#include "app/form_choices.h"
#include "app/main_form.h"
#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/text.h"
#include "buffers/binary_files.h"
#include "buffers/buffer_commands.h"
#include "buffers/hex_view.h"
#include "operations/device_view.h"

namespace voltrix {

namespace {

constexpr const char* kNoFileCaption = "Click To Select a File";
// The Show button names the view a click switches to.
constexpr const char* kShowDataCaption = "Show Data";
constexpr const char* kShowCodeCaption = "Show Code";

}  // namespace

void BufferHandlers::VScroll1_Change() {
    const PageSource source = ctx_.buffers.DisplaySource;
    if (source == PageSource::Buffer)
        view_.DisplayPageMemory();
    else if (source == PageSource::Device && deviceView_.DisplayEprom() == Outcome::Cancelled)
        last_.CommandOutcome = Outcome::Cancelled;  // a stop ends the page read as a command
}

void BufferHandlers::Show_button_Click() {
    MainForm& f = form_;
    if (Descriptor(ctx_.selection.Device).familyKind != DeviceFamilyKind::Microcontroller) {
        f.Frame3.Caption = kCodeBufferCaption;
        ctx_.buffers.DisplaySource = PageSource::Buffer;
    } else if (view_.Shown() == BufferView::Data) {
        view_.SetShown(BufferView::Code);
        f.Show_button.Caption = kShowDataCaption;
        f.VScroll1.SetMax(CodePageScrollMax(ctx_.buffers.CodeLength));
        f.Frame3.Caption = kCodeBufferCaption;
    } else {
        view_.SetShown(BufferView::Data);
        f.Show_button.Caption = kShowCodeCaption;
        f.VScroll1.SetMax(kDataPageScrollMax);
        f.Frame3.Caption = kDataBufferCaption;
    }
    f.VScroll1.SetValue(0);
    view_.DisplayPageMemory();
}

void BufferHandlers::BufferDisplay_DblClick() {
    view_.SaveDisplayDump(form_.BufferDisplay.Text());
}

void BufferHandlers::Command1_Click() {
    Display1Form& window = form_.frmDisplay1;
    window.Loaded = true;
    window.VScroll1.SetValue(0);
    const std::string page = view_.SeparateWindowPage(window.VScroll1.Value());
    window.BufferDisplay.SetText("");
    window.BufferDisplay.AppendText(page);
    window.Visible = true;
}

void BufferHandlers::Erase_button_Click() {
    if (form_.CheckCode.Value == 1)
        buffers_.EraseCodeBuffer();
    if (form_.CheckData.Value == 1)
        buffers_.EraseDataBuffer();
}

void BufferHandlers::mnuFileOpenCode_Click() {
    if (editor_.ConfirmDiscard("opening another file over them"))
        files_.OpenCode();
}

bool BufferHandlers::OpenCodeFile(const std::string& name, ChosenFormat chosen) {
    return editor_.ConfirmDiscard("opening " + name + " over them") &&
           files_.OpenCodeFile(name, chosen);
}

void BufferHandlers::mnuFileOpenData_Click() {
    files_.OpenData();
}

void BufferHandlers::mnuFileSaveCode_Click() {
    files_.SaveCode();
}

void BufferHandlers::mnuFileSaveCodeAs_Click() {
    files_.SaveCodeAs();
}

void BufferHandlers::mnuFileSaveData_Click() {
    files_.SaveData();
}

void BufferHandlers::FileNameCodeText_Click() {
    if (Trim(form_.FileNameCodeText.Caption) == kNoFileCaption)
        mnuFileOpenCode_Click();
}

void BufferHandlers::mnuEditUndo_Click() {
    editor_.Undo();
}

void BufferHandlers::mnuEditRedo_Click() {
    editor_.Redo();
}

void BufferHandlers::mnuEditUseAsCode_Click() {
    editor_.UseAsCode();
}

void BufferHandlers::mnuToolsCompare_Click() {
    editor_.Compare();
}

void BufferHandlers::UpdateMenus() {
    MainForm& f = form_;
    CodeEdits& edits = editor_.Edits();
    const bool haveRead = !ctx_.buffers.LastDeviceRead.empty();
    f.mnuEditUndo.Enabled = edits.CanUndo();
    f.mnuEditRedo.Enabled = edits.CanRedo();
    f.mnuEditFill.Enabled = edits.Length() > 0;
    f.mnuEditUseAsCode.Enabled = haveRead;
    f.mnuToolsCompare.Enabled = haveRead;
    const bool listed = !editor_.ShownDifferences().Empty();
    f.mnuToolsNextDifference.Enabled = listed;
    f.mnuToolsPreviousDifference.Enabled = listed;
    // Auto programs: it is on exactly while Program is.
    f.menuAutoProgram.Enabled = f.menuProgramCode.Enabled && f.Program_button.Enabled;
}

ByteLane BufferHandlers::Lane() const {
    return LaneOfOption(form_.HiLow_button.Chosen());
}

}  // namespace voltrix
