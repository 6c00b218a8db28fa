#include "sim/chip_factory.h"

#include "sim/test_memory.h"

namespace voltrix::sim {

namespace {

using ChipMaker = std::unique_ptr<SocketChip> (*)(const std::vector<std::string>& faults,
                                                  std::string& error);

struct ChipEntry {
    const char* name;
    ChipMaker make;
};

std::unique_ptr<SocketChip> MakeTestMemory(const std::vector<std::string>& faults,
                                           std::string& error) {
    if (!faults.empty()) {
        error = "chip testmem has no fault \"" + faults.front() + "\"";
        return nullptr;
    }
    return std::make_unique<TestMemory>();
}

// One row per chip model; each model's file provides its maker.
constexpr ChipEntry kChips[] = {
    {"testmem", MakeTestMemory},
};

}  // namespace

std::unique_ptr<SocketChip> MakeChip(const std::string& name,
                                     const std::vector<std::string>& faults, std::string& error) {
    if (name.empty() || name == "none")
        return nullptr;
    for (const auto& entry : kChips)
        if (name == entry.name)
            return entry.make(faults, error);
    error = "unknown chip \"" + name + "\"";
    return nullptr;
}

std::vector<std::string> ChipNames() {
    std::vector<std::string> names;
    for (const auto& entry : kChips)
        names.emplace_back(entry.name);
    return names;
}

}  // namespace voltrix::sim
