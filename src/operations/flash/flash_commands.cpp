#include "operations/flash/flash_commands.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void FlashCommands::WEON_FLASH() {}
void FlashCommands::WEOFF_FLASH() {}
void FlashCommands::WEON_XICOR() {}
void FlashCommands::WEOFF_XICOR() {}
void FlashCommands::WriteCycle_FLASH() {}
void FlashCommands::WriteCycle_XICOR() {}
void FlashCommands::SendCommand5555() {}
void FlashCommands::SendFlashCommand() {}
void FlashCommands::SDPOFF_FLASH() {}
void FlashCommands::SDPOFF_XICOR() {}

}  // namespace voltrix
