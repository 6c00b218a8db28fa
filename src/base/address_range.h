#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace voltrix {

// The addresses the device commands work on: the whole device, or the
// range the operator set, first .. end - 1. Set by the roof; cleared by a
// new device selection. The walks take their bounds from it once, before
// their first byte.
struct AddressRange {
    std::int32_t first = 0;
    std::int32_t end = -1;  // one past the last address; -1: no range

    bool Set() const { return end >= 0; }
    // The lowest address a walk starts from: 0 without a range.
    std::int32_t Begin() const { return Set() ? first : 0; }
    // One past the last address of a walk over length bytes: length
    // without a range, otherwise the range's end and never past length.
    std::int32_t End(std::int32_t length) const { return Set() ? std::min(end, length) : length; }
    // The range widened to whole blocks of block bytes (the pages a paged
    // part writes), never past limit.
    AddressRange Blocks(std::int32_t block, std::int32_t limit) const {
        if (!Set() || block <= 1)
            return *this;
        return {first / block * block, std::min((end + block - 1) / block * block, limit)};
    }
};

// The range as the log and the results name it, its addresses padded to the
// device's width: "range 0100h to 01FFh".
std::string AddressRangeText(const AddressRange& range, std::int32_t deviceSize);

}  // namespace voltrix
