#include "buffers/buffer_diff.h"

#include <algorithm>

namespace voltrix {

namespace {

bool AddressBefore(const ByteDifference& d, std::int32_t address) {
    return d.address < address;
}

}  // namespace

const ByteDifference* DifferenceList::At(std::int32_t address) const {
    const auto it = std::lower_bound(listed_.begin(), listed_.end(), address, AddressBefore);
    return it != listed_.end() && it->address == address ? &*it : nullptr;
}

std::optional<std::int32_t> DifferenceList::Next(std::int32_t address) const {
    if (listed_.empty())
        return std::nullopt;
    const auto it = std::lower_bound(listed_.begin(), listed_.end(), address + 1, AddressBefore);
    return it != listed_.end() ? it->address : listed_.front().address;
}

std::optional<std::int32_t> DifferenceList::Previous(std::int32_t address) const {
    if (listed_.empty())
        return std::nullopt;
    const auto it = std::lower_bound(listed_.begin(), listed_.end(), address, AddressBefore);
    return it != listed_.begin() ? std::prev(it)->address : listed_.back().address;
}

void CompareBytes(const std::uint8_t* expected, const std::uint8_t* found, std::size_t length,
                  DifferenceList& list) {
    list.Clear();
    for (std::size_t i = 0; i < length; ++i)
        if (expected[i] != found[i])
            list.Note(static_cast<std::int32_t>(i), expected[i], found[i]);
}

}  // namespace voltrix
