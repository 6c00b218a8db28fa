#include "buffers/buffer_commands.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void BufferCommands::Erase_button_Click() {}
void BufferCommands::EraseCodeBuffer() {}
void BufferCommands::EraseDataBuffer() {}

}  // namespace voltrix
