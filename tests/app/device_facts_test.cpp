#include "app/device_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/eprom_pinouts.h"
#include "sim/socket_wiring.h"

namespace voltrix {
namespace {

// The pins the facts name for an EPROM are the ones its datasheet pin-out
// gives, in the socket positions the board's wiring puts them: the facts
// are held against the virtual chips, written from the datasheets apart.
TEST(DeviceFactsTest, EpromPinsAreTheDatasheetPinoutsInTheirSocketPositions) {
    for (const sim::EpromPart& part : sim::EpromParts()) {
        const DeviceFacts facts = GatherDeviceFacts(part.key);
        const std::string name(part.name);
        ASSERT_EQ(facts.packagePins, part.pinout->pins) << name;
        EXPECT_EQ(facts.firstSocketPin, sim::wiring::SocketPinOf(part.pinout->pins, 1)) << name;
        ASSERT_FALSE(facts.pins.empty()) << name;
        bool vpp = false;
        for (const PinFact& pin : facts.pins) {
            // The 27C040 strobes on its CE pin, which the pin-out calls CE.
            const std::string function =
                pin.function == "CE/PGM" ? std::string("CE") : std::string(pin.function);
            EXPECT_EQ(sim::PinFunction(*part.pinout, pin.partPin), function)
                << name << " pin " << pin.partPin;
            EXPECT_EQ(pin.socketPin, sim::wiring::SocketPinOf(part.pinout->pins, pin.partPin))
                << name;
            vpp = vpp || function.find("VPP") != std::string::npos;
        }
        EXPECT_TRUE(vpp) << name << ": the VPP pin is named";
    }
}

// Every row gives its facts: open rows a socket, flash rows sectors that
// cover the part exactly, closed rows their reason, and no line is empty.
TEST(DeviceFactsTest, EveryRowHasItsFactsAndFlashSectorsCoverThePart) {
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceFacts facts = GatherDeviceFacts(DeviceKeyOfRow(row));
        const std::string name(facts.name);
        EXPECT_EQ(facts.row, row);
        if (facts.open) {
            EXPECT_GT(facts.packagePins, 0) << name;
        } else {
            EXPECT_FALSE(facts.closedReason.empty()) << name;
        }
        std::uint64_t covered = 0;
        for (const SectorRun& run : facts.sectors) {
            EXPECT_EQ(run.start, covered) << name;
            covered += static_cast<std::uint64_t>(run.size) * run.count;
        }
        if (!facts.sectors.empty()) {
            EXPECT_EQ(covered, facts.sizeBytes) << name;
        }
        for (const auto& [label, value] : DeviceFactLines(facts))
            EXPECT_FALSE(value.empty()) << name << ": " << label;
    }
    EXPECT_EQ(DeviceFactsText(GatherDeviceFacts(DeviceKey::None)), "");
}

}  // namespace
}  // namespace voltrix
