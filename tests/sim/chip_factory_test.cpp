#include <gtest/gtest.h>

#include <string>

#include "base/device_descriptor.h"
#include "sim/chip_factory.h"

namespace voltrix {
namespace {

// Each catalog row finds its chip model by its key; the chip holds the
// row's size and is the one its name makes.
TEST(ChipFactoryTest, EachRowFindsItsChipByKey) {
    int modelled = 0;
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceKey key = DeviceKeyOfRow(row);
        const DeviceDescriptor& d = Descriptor(key);
        SCOPED_TRACE(std::string(d.name));
        std::string error;
        const auto chip = sim::MakeChip(key, {}, error);
        const std::string name = sim::ChipNameOf(key);
        if (name.empty()) {
            EXPECT_EQ(chip, nullptr);
            EXPECT_EQ(error, "no chip model for " + std::string(d.name));
            continue;
        }
        ++modelled;
        ASSERT_NE(chip, nullptr) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(chip->Contents().size(), d.sizeBytes);
        const auto byName = sim::MakeChip(name, {}, error);
        ASSERT_NE(byName, nullptr) << error;
        EXPECT_EQ(byName->Name(), chip->Name());
        // The model's name is the row's part number.
        EXPECT_NE(d.name.find(name), std::string_view::npos);
    }
    EXPECT_GT(modelled, 0);
}

TEST(ChipFactoryTest, NoRowLeavesTheSocketEmptyAndFaultsStillApply) {
    std::string error;
    EXPECT_EQ(sim::MakeChip(DeviceKey::None, {}, error), nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(sim::ChipNameOf(DeviceKey::None), "");

    EXPECT_EQ(sim::MakeChip(DeviceKey::Eprom27C256, {"no-such-fault"}, error), nullptr);
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace voltrix
