#include <iterator>

#include "sim/flash29f_chip.h"

namespace voltrix::sim {

namespace {

constexpr std::uint64_t kUs = 1000;
constexpr std::uint64_t kMs = 1000 * kUs;
constexpr std::uint64_t kS = 1000 * kMs;
constexpr std::uint32_t kKiB = 1024;

// Unlock address bits: the Am29F0x0B family compares A10-A0 of 555h/2AAh
// (A11 and up are don't-care); the SST39SF0x0 compares A14-A0 of
// 5555h/2AAAh.
constexpr std::uint32_t kAmdDecode = 0x7FF;
constexpr std::uint32_t kSstDecode = 0x7FFF;

// Am29F010B: 8 sectors of 16 KiB; Am29F040B, A29040, EN29F040: 8 of
// 64 KiB; SST39SF0x0: 4 KiB sectors throughout.
constexpr std::uint32_t kSectors16K[] = {16 * kKiB};
constexpr std::uint32_t kSectors64K[] = {64 * kKiB};
constexpr std::uint32_t kSectors4K[] = {4 * kKiB};
// Am29F002B top boot block (device B0h): 3 x 64, 32, 8, 8 and 16 KiB.
constexpr std::uint32_t kSectors002Top[] = {64 * kKiB, 64 * kKiB, 64 * kKiB, 32 * kKiB,
                                            8 * kKiB,  8 * kKiB,  16 * kKiB};

// Byte program, sector erase and chip erase, typical and maximum: the AMD
// 5 V family gives 7 us / 300 us, 1 s / 8 s and 8 s / 64 s; the SST39SF0x0
// gives 14 us / 20 us, 18 ms / 25 ms and 70 ms / 100 ms.
constexpr Flash29fChip::Timing kAmdTypical{7 * kUs, 1 * kS, 8 * kS};
constexpr Flash29fChip::Timing kAmdMaximum{300 * kUs, 8 * kS, 64 * kS};
constexpr Flash29fChip::Timing kSstTypical{14 * kUs, 18 * kMs, 70 * kMs};
constexpr Flash29fChip::Timing kSstMaximum{20 * kUs, 25 * kMs, 100 * kMs};

template <std::size_t N>
constexpr Flash29fChip::Part Amd(const char* name, std::uint32_t size, std::uint8_t maker,
                                 std::uint8_t device, const std::uint32_t (&sectors)[N],
                                 bool continuation = false) {
    return {name, size,        maker,       device, kAmdDecode,  sectors,
            N,    kAmdTypical, kAmdMaximum, true,   continuation};
}

constexpr Flash29fChip::Part Sst(const char* name, std::uint32_t size, std::uint8_t device) {
    return {name, size,        0xBF,        device, kSstDecode, kSectors4K,
            1,    kSstTypical, kSstMaximum, false,  false};
}

// Identifier codes from the makers' datasheets: 01h AMD, 37h AMIC, 1Ch EON
// (behind its 7Fh continuation codes), BFh SST. No uniform-sector AMD
// "Am29F020" exists; AMD's 5 V 2-Mbit part is the Am29F002B, played here in
// its top-boot form.
constexpr Flash29fChip::Part kParts[] = {
    Amd("AM29F010", 128 * kKiB, 0x01, 0x20, kSectors16K),
    Amd("AM29F020", 256 * kKiB, 0x01, 0xB0, kSectors002Top),
    Amd("AM29F040", 512 * kKiB, 0x01, 0xA4, kSectors64K),
    Amd("A29010", 128 * kKiB, 0x37, 0xA4, kSectors16K),
    Amd("A29040", 512 * kKiB, 0x37, 0x86, kSectors64K),
    Amd("EN29F040", 512 * kKiB, 0x1C, 0x04, kSectors64K, true),
    Sst("SST39SF010A", 128 * kKiB, 0xB5),
    Sst("SST39SF020A", 256 * kKiB, 0xB6),
    Sst("SST39SF040", 512 * kKiB, 0xB7),
};

}  // namespace

const Flash29fChip::Part* Flash29fChip::FindPart(std::string_view name) {
    for (const Part& part : kParts)
        if (name == part.name)
            return &part;
    return nullptr;
}

const Flash29fChip::Part& Flash29fChip::PartAt(std::size_t index) {
    return kParts[index];
}

}  // namespace voltrix::sim
