#include <gtest/gtest.h>

#include <string_view>

#include "base/device_descriptor.h"

namespace voltrix {
namespace {

// The two names a row gives its part: without its kind (for the log), and
// the part number a user types (for the command line's lines).
TEST(PartNumberTest, TheRowsNamesWithoutKindAndAsTyped) {
    struct Case {
        DeviceKey key;
        std::string_view name;
        std::string_view number;
    };
    const Case cases[] = {
        {DeviceKey::Eprom27C256, "27C256", "27C256"},
        {DeviceKey::Eprom27C080Otp, "27C080 OTP", "27C080"},
        {DeviceKey::FlashAT29C256, "Atmel AT29C256", "AT29C256"},
        {DeviceKey::Eeprom24C16, "24C16 Serial (8 pins)", "24C16"},
        {DeviceKey::MicroAT90S2313, "Atmel AT90S2313 Micro", "AT90S2313"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartName(Descriptor(c.key)), c.name) << Descriptor(c.key).name;
        EXPECT_EQ(PartNumber(Descriptor(c.key)), c.number) << Descriptor(c.key).name;
    }
}

}  // namespace
}  // namespace voltrix
