#include "sim/eprom_pinouts.h"

#include "base/text.h"

namespace voltrix::sim {

namespace {

// Datasheet pin numbers: A0..An, VCC, CE, OE, VPP, PGM, strobe.
constexpr EpromPinout k2732{"2732", 24, {8, 7, 6, 5, 4, 3, 2, 1, 23, 22, 19, 21},
                            24,     18, 20,
                            20,     0,  EpromStrobe::ChipEnableOeVpp};
constexpr EpromPinout k2764{"2764", 28, {10, 9, 8, 7, 6, 5, 4, 3, 25, 24, 21, 23, 2, 26},
                            28,     20, 22,
                            1,      27, EpromStrobe::ProgramPin};
constexpr EpromPinout k27256{"27256", 28, {10, 9, 8, 7, 6, 5, 4, 3, 25, 24, 21, 23, 2, 26, 27},
                             28,      20, 22,
                             1,       0,  EpromStrobe::ChipEnable};
constexpr EpromPinout k27C512{"27C512", 28, {10, 9, 8, 7, 6, 5, 4, 3, 25, 24, 21, 23, 2, 26, 27, 1},
                              28,       20, 22,
                              22,       0,  EpromStrobe::ChipEnableOeVpp};
constexpr EpromPinout k27C040{
    "27C040", 32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2, 30, 31},
    32,       22, 24,
    1,        0,  EpromStrobe::ChipEnable};
constexpr EpromPinout k27C080{
    "27C080", 32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2, 30, 31, 1},
    32,       22, 24,
    24,       0,  EpromStrobe::ChipEnableOeVpp};
constexpr EpromPinout k27C010{
    "27C010", 32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2, 30},
    32,       22, 24,
    1,        31, EpromStrobe::ProgramPin};

constexpr std::uint32_t kKiB = 1024;

constexpr std::array<EpromPart, 19> kParts{{
    {"2732A", DeviceKey::Eprom2732A, &k2732, 4 * kKiB},
    {"2732B", DeviceKey::Eprom2732B, &k2732, 4 * kKiB},
    {"2732", DeviceKey::Eprom2732, &k2732, 4 * kKiB},
    {"27C32", DeviceKey::Eprom27C32, &k2732, 4 * kKiB},
    {"2764", DeviceKey::Eprom2764, &k2764, 8 * kKiB},
    {"27C64", DeviceKey::Eprom27C64, &k2764, 8 * kKiB},
    {"27128", DeviceKey::Eprom27128, &k2764, 16 * kKiB},
    {"27C128", DeviceKey::Eprom27C128, &k2764, 16 * kKiB},
    {"27256", DeviceKey::Eprom27256, &k27256, 32 * kKiB},
    {"27C256", DeviceKey::Eprom27C256, &k27256, 32 * kKiB},
    {"27C512", DeviceKey::Eprom27C512, &k27C512, 64 * kKiB},
    {"27C1001", DeviceKey::Eprom27C1001, &k27C010, 128 * kKiB},
    {"27C010", DeviceKey::Eprom27C010, &k27C010, 128 * kKiB},
    {"27C2001", DeviceKey::Eprom27C2001, &k27C010, 256 * kKiB},
    {"27C020", DeviceKey::Eprom27C020, &k27C010, 256 * kKiB},
    {"27C4001", DeviceKey::Eprom27C4001, &k27C040, 512 * kKiB},
    {"27C040", DeviceKey::Eprom27C040, &k27C040, 512 * kKiB},
    {"27C801", DeviceKey::Eprom27C801, &k27C080, 1024 * kKiB},
    {"27C080", DeviceKey::Eprom27C080, &k27C080, 1024 * kKiB},
}};

}  // namespace

std::string PinFunction(const EpromPinout& pinout, int pin) {
    if (pin == pinout.vppPin)
        return pin == pinout.outputEnablePin ? "OE/VPP" : "VPP";
    if (pin == pinout.outputEnablePin)
        return "OE";
    if (pin == pinout.chipEnablePin)
        return "CE";
    if (pin == pinout.programPin)
        return "PGM";
    if (pin == pinout.vccPin)
        return "VCC";
    for (std::size_t bit = 0; bit < pinout.addressPins.size(); ++bit)
        if (pinout.addressPins[bit] == pin)
            return "A" + std::to_string(bit);
    return {};
}

const EpromPinout& Pinout2732() {
    return k2732;
}
const EpromPinout& Pinout2764() {
    return k2764;
}
const EpromPinout& Pinout27256() {
    return k27256;
}
const EpromPinout& Pinout27C040() {
    return k27C040;
}
const EpromPinout& Pinout27C512() {
    return k27C512;
}
const EpromPinout& Pinout27C080() {
    return k27C080;
}
const EpromPinout& Pinout27C010() {
    return k27C010;
}

const std::array<EpromPart, 19>& EpromParts() {
    return kParts;
}

const EpromPart* FindEpromPart(std::string_view name) {
    for (const auto& part : kParts)
        if (EqualsIgnoringCase(part.name, name))
            return &part;
    return nullptr;
}

}  // namespace voltrix::sim
