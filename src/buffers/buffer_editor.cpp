#include "buffers/buffer_editor.h"

#include <algorithm>
#include <string>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/text.h"
#include "buffers/binary_files.h"
#include "buffers/buffer_screen.h"
#include "buffers/checksums.h"
#include "buffers/hex_view.h"
#include "buffers/image_report.h"

namespace voltrix {

bool BufferEditor::CodePageShown() const {
    return ctx_.buffers.DisplaySource == PageSource::Buffer && !view_.DataPagesShown();
}

bool BufferEditor::TypeHexDigit(std::int32_t address, bool highHalf, int digit) {
    if (!CodePageShown() || !edits_.TypeHexDigit(address, highHalf, digit))
        return false;
    AfterChange();
    return true;
}

bool BufferEditor::TypeCharacter(std::int32_t address, char c) {
    if (!CodePageShown() || !edits_.SetByte(address, static_cast<std::uint8_t>(c)))
        return false;
    AfterChange();
    return true;
}

void BufferEditor::Fill(std::int32_t start, std::int32_t end, std::uint8_t value) {
    const std::int32_t length = edits_.Length();
    if (start < 0 || end < start || end >= length) {
        dialogs_.MessageBox("Fill needs a start and an end inside the code buffer (0h to " +
                                HexTextH(std::max(length - 1, 0)) + "), start not past end.",
                            "Fill", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        return;
    }
    const std::int32_t changed = edits_.Fill(start, end, value);
    const std::int32_t size = ctx_.selection.DeviceSize;
    report_.LogMessage("Buffer " + DeviceAddressText(start, size) + " to " +
                       DeviceAddressText(end, size) + " filled with " + HexTextH(value) + ", " +
                       CountText(changed, "byte") + " changed");
    if (changed > 0) {
        ctx_.buffers.DisplaySource = PageSource::Buffer;
        AfterChange();
    }
}

bool BufferEditor::Paste(std::int32_t address, const std::vector<std::uint8_t>& bytes) {
    if (!CodePageShown() || bytes.empty())
        return false;
    const std::int32_t written = edits_.Overwrite(address, bytes);
    if (written == 0)
        return false;
    const std::int32_t size = ctx_.selection.DeviceSize;
    std::string line = "Pasted " + CountText(written, "byte") + " at " +
                       DeviceAddressText(static_cast<std::uint32_t>(address), size);
    if (static_cast<std::size_t>(written) < bytes.size())
        line += "; " + CountText(static_cast<std::int64_t>(bytes.size()) - written, "byte") +
                " past the buffer's end (" + DeviceAddressText(edits_.Length() - 1, size) +
                ") left out";
    report_.LogMessage(line);
    AfterChange();
    return true;
}

bool BufferEditor::Undo() {
    if (!edits_.Undo())
        return false;
    AfterChange();
    return true;
}

bool BufferEditor::Redo() {
    if (!edits_.Redo())
        return false;
    AfterChange();
    return true;
}

bool BufferEditor::UseAsCode() {
    if (ctx_.buffers.LastDeviceRead.empty()) {
        dialogs_.MessageBox("Read a device first: its contents then become the code buffer.",
                            "Use as Code", MsgButtons::Ok, MsgIcon::Information, 1);
        return false;
    }
    const auto length = static_cast<std::int32_t>(ctx_.buffers.LastDeviceRead.size());
    edits_.Replace(ctx_.buffers.LastDeviceRead.data(), length);
    report_.LogMessage("The " + std::to_string(length) + " bytes read from " +
                       Trim(ctx_.buffers.LastDeviceReadName) + " are the code buffer now");
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    screen_.ShowPageCaption(kCodeBufferCaption);
    AfterChange();
    return true;
}

bool BufferEditor::Compare() {
    if (ctx_.buffers.LastDeviceRead.empty()) {
        dialogs_.MessageBox(
            "Read a device first: Compare shows where the code buffer differs from it.", "Compare",
            MsgButtons::Ok, MsgIcon::Information, 1);
        return false;
    }
    const std::size_t length = std::min(ctx_.buffers.LastDeviceRead.size(),
                                        static_cast<std::size_t>(std::max(edits_.Length(), 0)));
    CompareBytes(ctx_.buffers.CodeBuffer.data(), ctx_.buffers.LastDeviceRead.data(), length,
                 compared_);
    compareTitle_ = "Code buffer against the read of " + Trim(ctx_.buffers.LastDeviceReadName);
    if (compared_.Empty())
        report_.LogMessage("Code buffer and the last read of " +
                           Trim(ctx_.buffers.LastDeviceReadName) + " are the same over " +
                           std::to_string(length) + " bytes");
    else
        report_.LogMessage("Code buffer and the last read of " +
                           Trim(ctx_.buffers.LastDeviceReadName) + " differ in " +
                           std::to_string(compared_.Total()) + " of " + std::to_string(length) +
                           " bytes, the first at " + HexTextH(compared_.Listed().front().address));
    return true;
}

const DifferenceList& BufferEditor::ShownDifferences() const {
    return compared_.Stamp() > verified_.Stamp() ? compared_ : verified_;
}

void BufferEditor::CloseDifferences() {
    // An empty comparison newer than the last verify stands for none.
    compared_.Clear();
    compareTitle_.clear();
}

std::string BufferEditor::DifferencesTitle() const {
    if (&ShownDifferences() == &compared_)
        return compareTitle_;
    return "Verify: " + Trim(ctx_.selection.SelectedDeviceName) + " against the buffer";
}

std::int32_t BufferEditor::BufferAddressOf(std::int32_t deviceAddress, ByteLane lane) const {
    if (&ShownDifferences() == &compared_)
        return deviceAddress;
    if (lane == ByteLane::High)
        return deviceAddress * 2 + 1;
    if (lane == ByteLane::Low)
        return deviceAddress * 2;
    return deviceAddress;
}

const ByteDifference* BufferEditor::DifferenceAt(std::int32_t bufferAddress, ByteLane lane) const {
    std::int32_t device = bufferAddress;
    if (&ShownDifferences() != &compared_) {
        if (lane == ByteLane::High || lane == ByteLane::Low) {
            if ((bufferAddress % 2 == 1) != (lane == ByteLane::High))
                return nullptr;
            device = bufferAddress / 2;
        }
    }
    return ShownDifferences().At(device);
}

bool BufferEditor::ConfirmLeave() {
    return ConfirmDiscard("leaving");
}

bool BufferEditor::ConfirmDiscard(const std::string& before) {
    const std::int64_t changed = edits_.ChangedBytes();
    if (changed == 0)
        return true;
    const std::string where =
        ctx_.buffers.CodeFileName.empty() ? std::string("a file") : ctx_.buffers.CodeFileName;
    // One byte is "it", in the question and in what would go over it.
    const bool one = changed == 1;
    std::string doing = before;
    if (one && doing.ends_with(" them"))
        doing.replace(doing.size() - 4, 4, "it");
    const UnsavedEditsAnswer answer = questions_.AskUnsavedEdits(
        "The code buffer has " + CountText(changed, "edited byte") +
        (one ? " that is not saved in " : " that are not saved in ") + where + ".\n\nSave " +
        (one ? "it" : "them") + " before " + doing + "?");
    if (answer == UnsavedEditsAnswer::Discard)
        return true;
    if (answer != UnsavedEditsAnswer::Save)
        return false;
    files_.SaveCode();
    return edits_.ChangedBytes() == 0;
}

void BufferEditor::AfterChange() {
    if (CodePageShown())
        screen_.SetPageScrollMax(CodePageScrollMax(ctx_.buffers.CodeLength));
    view_.DisplayPageMemory();
    screen_.CodeSizeChanged(
        ctx_.buffers.CodeLength,
        ImageSumsText(ComputeImageSums(ctx_.buffers.CodeBuffer.data(),
                                       DeviceImageLength(ctx_.buffers, ctx_.selection))));
}

}  // namespace voltrix
