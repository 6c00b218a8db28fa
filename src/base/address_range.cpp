/*
 * Words a set address range for display, subtracting one because the stored end lies past the last
 * address.
 */
#include "base/address_range.h"

#include "base/number_text.h"

namespace voltrix {

std::string AddressRangeText(const AddressRange& range, std::int32_t deviceSize) {
    return "range " + DeviceAddressText(static_cast<std::uint32_t>(range.first), deviceSize) +
           " to " + DeviceAddressText(static_cast<std::uint32_t>(range.end - 1), deviceSize);
}

}  // namespace voltrix
