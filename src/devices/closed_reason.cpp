#include "devices/closed_reason.h"

namespace voltrix {

std::string_view ClosedReason(DeviceKey key) {
    if (Descriptor(key).available)
        return {};
    switch (key) {
        case DeviceKey::Eprom2716:
            return "the 2716 takes its 25 V on pin 21 (socket pin 25, an address line of the "
                   "board) with an active-high PGM pulse on pin 18; the board switches VPP only "
                   "onto socket pins 1, 3 and 24";
        case DeviceKey::FlashAT29F040:
            return "no such part: Atmel's 4-Mbit 5 V flash is the AT29C040A (256-byte sector "
                   "writes) or the AT49F040 (byte program, chip erase), and this row's name does "
                   "not tell which";
        case DeviceKey::FlashCAT28F001:
            return "a boot-block flash with a write state machine, status register and RP# "
                   "pin; of its datasheet only the status bits were found, so its commands and "
                   "blocks are not confirmed and no routine drives it";
        case DeviceKey::EepromCAT28C257:
            return "no datasheet found for a CAT28C257, so its difference from the CAT28C256 "
                   "is unknown";
        case DeviceKey::MicroAT90S2313:
            return "a microcontroller: its programming interface (RESET, SCK, MOSI, MISO) is "
                   "not wired to this board's socket";
        default:
            return "no routine for it";
    }
}

std::uint32_t PartSizeBytes(DeviceKey key) {
    // The 2716 is a 16-Kbit part.
    if (key == DeviceKey::Eprom2716)
        return 2048;
    return Descriptor(key).sizeBytes;
}

std::string_view RowNote(DeviceKey key) {
    switch (key) {
        case DeviceKey::FlashAM29F020:
            return "no uniform-sector Am29F020 exists: driven as AMD's 2-Mbit Am29F002B, top "
                   "boot block (01h B0h)";
        case DeviceKey::Eprom27C080Otp:
            return "the 27C080 without its window: programmed as the 27C080";
        case DeviceKey::FlashCAT28F010:
        case DeviceKey::FlashCAT28F020:
            return "12 V flash of the Intel 28F010 kind: 12.5 V (in its 12.0 V +-5 %) on pin 1 "
                   "from the board's lowest level, WE on pin 31";
        case DeviceKey::EepromCAT28C256:
            return "on the 28C256 page routine; write cycle 5 ms at most, byte-load window "
                   "about 100 us";
        default:
            return {};
    }
}

}  // namespace voltrix
