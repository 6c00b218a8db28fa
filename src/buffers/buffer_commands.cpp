#include "buffers/buffer_commands.h"

#include <algorithm>

#include "app/main_form.h"
#include "base/reporter.h"
#include "base/state.h"
#include "buffers/code_edits.h"
#include "buffers/hex_view.h"

namespace voltrix {

namespace {

// The erase covers the largest device (1 MiB) plus one byte, and the 8 KiB
// data area plus one byte: the buffers' upper index bounds.
constexpr std::size_t kCodeEraseBytes = 1048577;
constexpr std::size_t kDataEraseBytes = 8193;

}  // namespace

void BufferCommands::Erase_button_Click() {
    if (ctx_.form.CheckCode.Value == 1)
        EraseCodeBuffer();
    if (ctx_.form.CheckData.Value == 1)
        EraseDataBuffer();
}

void BufferCommands::EraseCodeBuffer() {
    State& s = ctx_.s;
    MainForm& f = ctx_.form;
    std::fill_n(s.CodeBuffer.begin(), kCodeEraseBytes, std::uint8_t{0xFF});
    CodeBufferRefilled(s);
    f.Verify_button.Enabled = false;
    f.menuVerifyCode.Enabled = false;
    f.Program_button.Enabled = false;
    f.menuProgramCode.Enabled = false;
    report_.LogMessage("Buffer has been Erased");
    s.DisplaySource = "Read";
    view_.DisplayPageMemory();
}

void BufferCommands::EraseDataBuffer() {
    State& s = ctx_.s;
    MainForm& f = ctx_.form;
    std::fill_n(s.DataBuffer.begin(), kDataEraseBytes, std::uint8_t{0xFF});
    f.Verify_button.Enabled = false;
    f.menuVerifyData.Enabled = false;
    f.Program_button.Enabled = false;
    f.menuProgramData.Enabled = false;
    report_.LogMessage("Buffer has been Erased");
    s.DisplaySource = "Read";
    view_.DisplayPageMemory();
}

}  // namespace voltrix
