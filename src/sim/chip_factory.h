#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/socket_chip.h"

namespace voltrix::sim {

// Makes the chip called name for the virtual board's socket, with the given
// faults injected. "" and "none" leave the socket empty (nullptr, error
// stays ""). An unknown name or fault gives nullptr with error set.
std::unique_ptr<SocketChip> MakeChip(const std::string& name,
                                     const std::vector<std::string>& faults, std::string& error);

// The names MakeChip knows, in table order.
std::vector<std::string> ChipNames();

}  // namespace voltrix::sim
