#pragma once

#include <algorithm>
#include <cstdint>

#include "base/address_range.h"

namespace voltrix {

// The bytes of one 64-byte page of the AT29C256 and the 28C256 that a page
// write loads, as offsets within the page: from .. to - 1.
struct PageSpan {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

inline constexpr std::int32_t kWritePageBytes = 64;

// The part of bytes (absolute addresses) that lies in page.
inline PageSpan PageSpanOf(std::int32_t page, const AddressRange& bytes) {
    const std::int32_t base = page * kWritePageBytes;
    return {std::clamp(bytes.first - base, 0, kWritePageBytes),
            std::clamp(bytes.end - base, 0, kWritePageBytes)};
}

}  // namespace voltrix
