#include "buffers/hex_view.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void HexView::DisplayPageMemory() {}
void HexView::DisplayCodeMemory() {}
void HexView::DisplayDataMemory() {}
void HexView::VScroll1_Change() {}
void HexView::Show_button_Click() {}
void HexView::BufferDisplay_DblClick() {}
void HexView::Command1_Click() {}

}  // namespace voltrix
