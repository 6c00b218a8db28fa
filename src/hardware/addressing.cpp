#include "hardware/addressing.h"

#include "app/state.h"
#include "app/main_form.h"

namespace voltrix {

void Addressing::Endereco2Adr() {}
void Addressing::IncADR() {}
void Addressing::SETADR() {}
void Addressing::SETADR_FLASH() {}
void Addressing::SETADR_XICOR() {}
void Addressing::CEON() {}
void Addressing::CEOFF() {}
void Addressing::OEON() {}
void Addressing::OEOFF() {}
void Addressing::CEOEON() {}
void Addressing::CEOEOFF() {}

}  // namespace voltrix
