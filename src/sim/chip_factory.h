#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/device_descriptor.h"
#include "sim/socket_chip.h"

namespace voltrix::sim {

// Makes the chip called name for the virtual board's socket, with the given
// faults injected. "" and "none" leave the socket empty (nullptr, error
// stays ""). An unknown name or fault gives nullptr with error set.
std::unique_ptr<SocketChip> MakeChip(const std::string& name,
                                     const std::vector<std::string>& faults, std::string& error);

// Makes the chip of the catalog row for the socket. DeviceKey::None leaves
// the socket empty; a row without a chip model gives nullptr with error set.
std::unique_ptr<SocketChip> MakeChip(DeviceKey key, const std::vector<std::string>& faults,
                                     std::string& error);

// The name of the catalog row's chip model, "" when it has none.
std::string ChipNameOf(DeviceKey key);

// The faults MakeChip takes for the chip called name, as they are typed
// ("slow, wrong-id:MMDD"); "" for a chip of none, or no chip.
std::string FaultsOf(const std::string& name);

// The names MakeChip knows, in table order.
std::vector<std::string> ChipNames();

}  // namespace voltrix::sim
