#include "operations/flash/flash_programming.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void FlashProgramming::P29C256() {}
void FlashProgramming::P28C256() {}
void FlashProgramming::Erase28C256() {}
void FlashProgramming::ProgramFlash() {}
void FlashProgramming::PollFlashByte() {}
void FlashProgramming::EraseFlash_button_Click() {}
void FlashProgramming::WriteFlashByte() {}
void FlashProgramming::EraseFlash29F() {}
void FlashProgramming::EraseFlash29C() {}

}  // namespace voltrix
