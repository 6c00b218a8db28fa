#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Every fault the virtual chips know, each with an argument its chip takes.
constexpr const char* kEveryFault[] = {
    "empty",        "pulses:3",  "weak:0x10:2",   "stuck:0x10:3:0", "not-erased:0",
    "vpp:12.5",     "silent",    "stop-ack:2",    "write-protect",  "slow-write",
    "stuck-page:1", "protected", "wrong-id:1F5D", "slow",           "protected-sector:1",
};

// The typed form of a listed fault ("stuck:ADDR:BIT[:0|1]") names the
// same fault as its example ("stuck:0x10:3:0").
std::string FaultName(const std::string& fault) {
    return fault.substr(0, fault.find_first_of(":["));
}

// Each chip's list holds exactly the faults it takes: every one in it is
// taken, every other is refused, and the list says it so the advice can.
TEST(ChipFactoryTest, EachChipListsExactlyTheFaultsItTakes) {
    for (const std::string& name : sim::ChipNames()) {
        SCOPED_TRACE(name);
        const std::string listed = ", " + sim::FaultsOf(name) + ",";
        for (const char* fault : kEveryFault) {
            const std::string typed = FaultName(fault);
            const bool inList = listed.find(", " + typed + ",") != std::string::npos ||
                                listed.find(", " + typed + ":") != std::string::npos ||
                                listed.find(", " + typed + "[") != std::string::npos;
            std::string error;
            const auto chip = sim::MakeChip(name, {fault}, error);
            const bool taken = error.empty();
            EXPECT_EQ(taken, inList) << fault << (taken ? " is taken, not listed" : ": " + error);
            // "empty" takes the chip out of the socket.
            if (taken) {
                EXPECT_EQ(chip == nullptr, typed == "empty") << fault;
            }
        }
    }
    EXPECT_EQ(sim::FaultsOf("no such chip"), "");
}

// A fault after "empty" is checked as any other.
TEST(ChipFactoryTest, EveryFaultGivenIsChecked) {
    const std::vector<std::vector<std::string>> refused = {
        {"empty", "bogus"}, {"bogus", "empty"}, {"empty", "pulses:0"}, {"pulses:2", "bogus"}};
    for (const auto& faults : refused) {
        std::string error;
        EXPECT_EQ(sim::MakeChip("27C256", faults, error), nullptr);
        EXPECT_NE(error, "") << faults[0] << " " << faults[1];
    }
    std::string error;
    EXPECT_EQ(sim::MakeChip("27C256", {"pulses:2", "empty"}, error), nullptr);
    EXPECT_EQ(error, "") << "an empty socket";
}

}  // namespace
}  // namespace voltrix
