/*
 * Gathers what the catalog, the flash part data and the pin-outs below say of one device row, and
 * turns it into labelled lines of text. GatherDeviceFacts fills a DeviceFacts, leaving zero, empty
 * or false where the row has no such fact; DeviceFactLines reads those gaps as lines to leave out
 * or to word differently, and DeviceFactsText lines up the result. The text steps see the gathered
 * facts alone, not the descriptor, so a new fact must be gathered before it can be shown. The
 * facts hold string views, so the texts they point at must outlive them.
 */
#include "app/device_facts.h"

#include <algorithm>
#include <array>

#include "base/number_text.h"
#include "devices/closed_reason.h"
#include "operations/flash/flash_parts.h"

namespace voltrix {

namespace {

constexpr int kSocketPins = 32;

// A package and the pins its routine drives beside A0..A7 and the data
// lines, as the datasheets number them. Parts sit at the bottom of the
// 32-pin ZIF socket (ground on socket pin 16), so a part's pin n is socket
// pin n + (32 - pins) / 2.
struct PinOut {
    int pins = 0;
    // The longest pin-out below uses five of the six slots; slots left over keep pin 0, which
    // GatherSocket takes as unused and skips.
    std::array<std::pair<std::string_view, int>, 6> lines{};
};

constexpr PinOut k2732{24, {{{"CE", 18}, {"OE/VPP", 20}, {"VCC", 24}}}};
constexpr PinOut k2764{28, {{{"VPP", 1}, {"CE", 20}, {"OE", 22}, {"PGM", 27}, {"VCC", 28}}}};
// Differs from k2764 in pin 27 alone, which carries A14 here and PGM there.
constexpr PinOut k27256{28, {{{"VPP", 1}, {"CE", 20}, {"OE", 22}, {"A14", 27}, {"VCC", 28}}}};
// A15 takes pin 1, where k27256 has VPP, so VPP shares pin 22 with OE.
constexpr PinOut k27C512{28, {{{"A15", 1}, {"CE", 20}, {"OE/VPP", 22}, {"VCC", 28}}}};
constexpr PinOut k27C010{32, {{{"VPP", 1}, {"CE", 22}, {"OE", 24}, {"PGM", 31}, {"VCC", 32}}}};
// A18 takes pin 31, where k27C010 has PGM, so PGM shares pin 22 with CE.
constexpr PinOut k27C040{32, {{{"VPP", 1}, {"CE/PGM", 22}, {"OE", 24}, {"A18", 31}, {"VCC", 32}}}};
// A19 takes pin 1 as well, so VPP shares pin 24 with OE.
constexpr PinOut k27C080{32, {{{"A19", 1}, {"CE", 22}, {"OE/VPP", 24}, {"A18", 31}, {"VCC", 32}}}};
// The 28C256 kind: A14 on pin 1, WE on pin 27.
constexpr PinOut k28C256{28, {{{"A14", 1}, {"CE", 20}, {"OE", 22}, {"WE", 27}, {"VCC", 28}}}};
// The AT29C256 the other way round: WE on pin 1, A14 on pin 27.
constexpr PinOut k29C256{28, {{{"WE", 1}, {"CE", 20}, {"OE", 22}, {"A14", 27}, {"VCC", 28}}}};
// 5 V flash in the 32-pin socket: WE on pin 31; the 28F010 kind also takes
// its 12 V on pin 1.
constexpr PinOut kFlash32{32, {{{"CE", 22}, {"OE", 24}, {"WE", 31}, {"VCC", 32}}}};
constexpr PinOut kFlash28F{32, {{{"VPP", 1}, {"CE", 22}, {"OE", 24}, {"WE", 31}, {"VCC", 32}}}};

// The row's package as its routine drives it; nullptr where the program
// knows none (closed rows without a routine, the serial parts).
const PinOut* PinOutOf(const DeviceDescriptor& d) {
    switch (d.algorithm) {
        case ProgramAlgorithm::P2732:
            return &k2732;
        case ProgramAlgorithm::P2764_128:
            return &k2764;
        case ProgramAlgorithm::P27256_040:
            // One routine serves two packages, told apart by size: 32768 bytes gives the 28-pin
            // k27256, 524288 bytes the 32-pin k27C040.
            return d.sizeBytes > 65536 ? &k27C040 : &k27256;
        case ProgramAlgorithm::P27080:
            // The same split by size: exactly 65536 bytes still gives the 28-pin k27C512, 1048576
            // bytes the 32-pin k27C080.
            return d.sizeBytes > 65536 ? &k27C080 : &k27C512;
        case ProgramAlgorithm::P27010_020:
            return &k27C010;
        case ProgramAlgorithm::P28C256:
            return &k28C256;
        case ProgramAlgorithm::P29C256:
            return &k29C256;
        case ProgramAlgorithm::Flash29F:
            return &kFlash32;
        case ProgramAlgorithm::P28F010:
            return &kFlash28F;
        case ProgramAlgorithm::Serial24Cxx:
        case ProgramAlgorithm::None:
            break;
    }
    return nullptr;
}

void GatherSocket(const DeviceDescriptor& d, DeviceFacts& facts) {
    // Leaves before firstSocketPin is set: a pin count with firstSocketPin 0 is how
    // DeviceFactLines recognises a part that does not sit in the ZIF socket.
    if (d.familyKind == DeviceFamilyKind::SerialEeprom) {
        facts.packagePins = 8;
        facts.socket =
            "the board's 8-pin socket: SCL on the chip-enable line, SDA on data line 7, the "
            "address pins at 000";
        return;
    }
    // A closed row has no routine that drives its pins (the 2716 row names
    // the 2732's routine but is refused for the 2716's own pin-out).
    const PinOut* pinOut = d.available ? PinOutOf(d) : nullptr;
    // packagePins stays 0 here, so DeviceFactLines shows this sentence by itself, with no pin
    // count in front.
    if (!pinOut) {
        facts.socket = "no pins are driven for this row";
        return;
    }
    facts.packagePins = pinOut->pins;
    // Half the unused socket pins lie above the part's pin 1: a 24-pin part starts at 1 + 8 / 2 =
    // 5, a 28-pin part at 3, a 32-pin part at 1.
    facts.firstSocketPin = 1 + (kSocketPins - pinOut->pins) / 2;
    facts.socket = pinOut->pins == kSocketPins
                       ? "the 32-pin ZIF socket"
                       : "the 32-pin ZIF socket, bottom-aligned (ground on socket pin 16)";
    // Both numberings start at 1, hence the - 1: pin 20 of a 28-pin part sits in socket pin 20 + 3
    // - 1 = 22.
    for (const auto& [function, pin] : pinOut->lines)
        if (pin > 0)
            facts.pins.push_back({function, pin, pin + facts.firstSocketPin - 1});
}

void GatherFlash(const DeviceDescriptor& d, DeviceFacts& facts) {
    const FlashPart* part = d.flash;
    // A row without flash data keeps identifier false, which also suppresses the remark about
    // sector erase later on.
    if (!part)
        return;
    facts.identifier = true;
    facts.maker = part->maker;
    facts.device = part->device;
    facts.makerName = MakerName(part->maker);
    facts.programMaxNs = part->programMaxNs;
    facts.sectorEraseMaxNs = part->sectorEraseMaxNs;
    facts.chipEraseMaxNs = part->chipEraseMaxNs;
    // The empty sector list, together with identifier being true, is what DeviceFactLines words as
    // a chip erased whole.
    if (!part->HasSectorErase())
        return;
    // Walks the sectors in address order and lengthens the last run while the size stays the same.
    // Sizes of 16, 8, 8 and 32 KiB give three runs, counting 1, 2 and 1; a size that returns after
    // a different one starts a new run, so a run has no gaps in it.
    for (std::size_t s = 0; s < part->Sectors(d.sizeBytes); ++s) {
        const std::uint32_t start = part->SectorStart(s);
        const std::uint32_t size = part->SectorEnd(s, d.sizeBytes) - start;
        if (!facts.sectors.empty() && facts.sectors.back().size == size)
            ++facts.sectors.back().count;
        else
            facts.sectors.push_back({start, size, 1});
    }
}

// "100 us", "50 ms", "8 s".
std::string DurationText(std::uint64_t ns) {
    // The largest unit that shows the value exactly wins, so nothing is rounded: 1500000 ns is no
    // whole number of milliseconds and becomes "1500 us".
    constexpr std::uint64_t kUs = 1000, kMs = 1000 * kUs, kS = 1000 * kMs;
    if (ns >= kS && ns % kS == 0)
        return std::to_string(ns / kS) + " s";
    if (ns >= kMs && ns % kMs == 0)
        return std::to_string(ns / kMs) + " ms";
    // Microseconds may carry one decimal, so the value has to be a multiple of 100 ns: 10500 ns
    // gives "10.5 us", while 1250 ns falls through to "1250 ns".
    if (ns >= kUs && ns % 100 == 0) {
        std::string text = std::to_string(ns / kUs);
        if (ns % kUs != 0)
            text += "." + std::to_string(ns % kUs / 100);
        return text + " us";
    }
    return std::to_string(ns) + " ns";
}

std::string PinsText(const DeviceFacts& facts) {
    std::string text;
    for (const PinFact& pin : facts.pins)
        text += (text.empty() ? "" : ", ") + std::string(pin.function) + " pin " +
                std::to_string(pin.partPin) + " (socket " + std::to_string(pin.socketPin) + ")";
    return text;
}

std::string SectorsText(const DeviceFacts& facts) {
    std::string text;
    for (const SectorRun& run : facts.sectors) {
        // The last address inside the run, not the one after it: 8 sectors of 4000h bytes from 0
        // end at 1FFFFh.
        const std::uint32_t end = run.start + run.size * static_cast<std::uint32_t>(run.count) - 1;
        text += (text.empty() ? "" : ", ") + std::to_string(run.count) + " x " +
                SizeUnitText(run.size) + " at " +
                DeviceAddressText(run.start, static_cast<std::int32_t>(facts.sizeBytes)) + "-" +
                DeviceAddressText(end, static_cast<std::int32_t>(facts.sizeBytes));
    }
    return text;
}

std::string VppText(const VppRange& vpp) {
    std::string text = VoltsText(vpp.nominalMv);
    // The range needs both of its limits; with either one at 0 it is left out, while the absolute
    // maximum is judged on its own.
    if (vpp.minMv > 0 && vpp.maxMv > 0)
        text += " (" + VoltsText(vpp.minMv) + " to " + VoltsText(vpp.maxMv) + ")";
    if (vpp.absoluteMaxMv > 0)
        text += ", absolute maximum " + VoltsText(vpp.absoluteMaxMv);
    return text;
}

}  // namespace

std::string_view DeviceTypeText(DeviceFamilyKind family) {
    switch (family) {
        case DeviceFamilyKind::Eprom:
            return "EPROM";
        case DeviceFamilyKind::Flash:
            return "flash";
        case DeviceFamilyKind::ParallelEeprom:
            return "EEPROM";
        case DeviceFamilyKind::SerialEeprom:
            return "serial EEPROM";
        case DeviceFamilyKind::Microcontroller:
            return "microcontroller";
        case DeviceFamilyKind::None:
            break;
    }
    return "-";
}

std::string SizeUnitText(std::uint32_t bytes) {
    // A unit is used when it divides the size evenly: 1048576 gives "1 MiB", 1572864 gives "1536
    // KiB" and 128 gives "128 B".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " B";
}

// The voltages the voltage options offer for the row; the 28F010 kind
// takes its 12 V from its routine.
std::string_view OfferedVoltageText(const DeviceDescriptor& d) {
    // Tested before the voltage class, so the class of such a row has no say in the text.
    if (d.algorithm == ProgramAlgorithm::P28F010)
        return "12 V";
    switch (d.voltageClass) {
        case 1:
            return "12.5 V";
        case 2:
            return "12.5/21 V";
        case 3:
            return "12.5/21/25 V";
        // DeviceFactLines compares against this exact text to tell a part programmed at its
        // supply, so the two must change together.
        default:
            return "5 V";
    }
}

// The shown name is not always the enumerator's: Flash29F reads "ProgramFlash" and Serial24Cxx
// reads "Program24CXX".
std::string_view AlgorithmName(ProgramAlgorithm algorithm) {
    switch (algorithm) {
        case ProgramAlgorithm::P2732:
            return "P2732";
        case ProgramAlgorithm::P2764_128:
            return "P2764_128";
        case ProgramAlgorithm::P27256_040:
            return "P27256_040";
        case ProgramAlgorithm::P27080:
            return "P27080";
        case ProgramAlgorithm::P27010_020:
            return "P27010_020";
        case ProgramAlgorithm::P28C256:
            return "P28C256";
        case ProgramAlgorithm::P29C256:
            return "P29C256";
        case ProgramAlgorithm::Flash29F:
            return "ProgramFlash";
        case ProgramAlgorithm::P28F010:
            return "P28F010";
        case ProgramAlgorithm::Serial24Cxx:
            return "Program24CXX";
        case ProgramAlgorithm::None:
            break;
    }
    return "-";
}

DeviceFacts GatherDeviceFacts(DeviceKey key) {
    DeviceFacts facts;
    const DeviceDescriptor& d = Descriptor(key);
    // Tests the descriptor found rather than the key passed in; row keeps its default of -1, which
    // DeviceFactLines takes as having nothing to show.
    if (d.key == DeviceKey::None)
        return facts;
    facts.key = key;
    facts.row = static_cast<int>(key);
    facts.name = d.name;
    facts.part = PartNumber(d);
    facts.type = DeviceTypeText(d.familyKind);
    facts.sizeBytes = PartSizeBytes(key);
    facts.boardVoltage = OfferedVoltageText(d);
    facts.vpp = d.timing.vpp;
    facts.algorithm = AlgorithmName(d.algorithm);
    facts.pulseNs = d.timing.pulseNs;
    facts.pulseMinNs = d.timing.pulseMinNs;
    facts.pulseMaxNs = d.timing.pulseMaxNs;
    facts.writeCycleMaxNs = d.timing.writeCycleMaxNs;
    facts.serial = d.serial;
    GatherSocket(d, facts);
    GatherFlash(d, facts);
    facts.open = d.available;
    // Reason and note are both fetched whether the row is open or closed; DeviceFactLines picks
    // the one that applies.
    facts.closedReason = ClosedReason(key);
    facts.note = RowNote(key);
    return facts;
}

std::vector<std::pair<std::string, std::string>> DeviceFactLines(const DeviceFacts& f) {
    std::vector<std::pair<std::string, std::string>> lines;
    if (f.row < 0)
        return lines;
    // Lines appear in the order of these calls, so moving a call moves the line on show.
    const auto add = [&lines](std::string label, std::string value) {
        lines.emplace_back(std::move(label), std::move(value));
    };
    add("Device", std::string(f.name) + " (row " + std::to_string(f.row) + ")");
    add("Type", std::string(f.type));
    add("Size", CountText(f.sizeBytes, "byte") + " (" + SizeUnitText(f.sizeBytes) + ")");
    // The 28F010 kind carries no EPROM range: its 12 V comes from its routine.
    if (f.vpp.nominalMv > 0)
        add("VPP", VppText(f.vpp) + "; the board offers " + std::string(f.boardVoltage));
    else if (f.boardVoltage == "5 V")
        add("VPP", "5 V (programs at its supply)");
    else
        add("VPP", std::string(f.boardVoltage) + ", set by its routine");
    add("Algorithm", std::string(f.algorithm));
    if (f.pulseNs > 0) {
        std::string pulse = DurationText(f.pulseNs);
        // As with VPP, the range is added when both limits are known; otherwise the nominal pulse
        // stands alone.
        if (f.pulseMinNs > 0 && f.pulseMaxNs > 0)
            pulse += " (" + DurationText(f.pulseMinNs) + " to " + DurationText(f.pulseMaxNs) + ")";
        add("Pulse", pulse);
    }
    if (f.writeCycleMaxNs > 0)
        add("Write cycle", DurationText(f.writeCycleMaxNs) + " at most");
    if (f.serial.pageBytes > 0)
        add("Write page", CountText(f.serial.pageBytes, "byte") + ", " +
                              CountText(f.serial.addressBytes, "address byte"));
    // Three wordings: a ZIF part gets its pin count and the place of its pin 1 ("28-pin part in
    // ..., its pin 1 in socket pin 3"), a serial part the pin count alone, and a row without
    // driven pins the bare sentence.
    std::string socket(f.socket);
    if (f.packagePins > 0 && f.firstSocketPin > 0)
        socket = std::to_string(f.packagePins) + "-pin part in " + socket +
                 ", its pin 1 in socket pin " + std::to_string(f.firstSocketPin);
    else if (f.packagePins > 0)
        socket = std::to_string(f.packagePins) + "-pin part in " + socket;
    add("Socket", socket);
    if (!f.pins.empty())
        add("Pins", PinsText(f));
    if (f.identifier) {
        std::string id = "maker " + HexText(f.maker, 2) + "h";
        if (!f.makerName.empty())
            id += " (" + std::string(f.makerName) + ")";
        add("Identifier", id + ", device " + HexText(f.device, 2) + "h");
    }
    if (!f.sectors.empty())
        add("Sectors", SectorsText(f));
    else if (f.identifier)
        add("Sectors", "no sector erase: the chip is erased whole");
    if (f.programMaxNs > 0)
        add("Program time", DurationText(f.programMaxNs) + " at most");
    if (f.sectorEraseMaxNs > 0)
        add("Sector erase", DurationText(f.sectorEraseMaxNs) + " at most");
    if (f.chipEraseMaxNs > 0)
        add("Chip erase", DurationText(f.chipEraseMaxNs) + " at most");
    // A closed row shows its reason and never its note; an open row without a note gets neither
    // line.
    if (!f.open)
        add("Closed", std::string(f.closedReason));
    else if (!f.note.empty())
        add("Note", std::string(f.note));
    return lines;
}

std::string DeviceFactsText(const DeviceFacts& facts) {
    const auto lines = DeviceFactLines(facts);
    std::size_t width = 0;
    // The longest label sets the column, so the subtraction below cannot go under zero. With
    // "Program time" (12 characters) the longest, "Size:" is followed by 12 - 4 + 1 = 9 spaces and
    // the longest label by one.
    for (const auto& line : lines)
        width = std::max(width, line.first.size());
    std::string text;
    for (const auto& [label, value] : lines)
        text += label + ":" + std::string(width - label.size() + 1, ' ') + value + "\n";
    return text;
}

}  // namespace voltrix
