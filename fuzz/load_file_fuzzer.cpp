// libFuzzer entry for the code-file decoder: every input is a code file
// under one of the names the decoder tells apart, with or without an
// offset and a format named over the name. Build with `make fuzz` (clang).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "buffers/load_file_formats.h"

namespace {

constexpr std::size_t kCapacity = 65536;
constexpr std::size_t kDevice = 32768;
const char* const kNames[] = {"f.hex", "f.s19", "f.mcs", "f.bin", "f"};
const std::uint32_t kOffsets[] = {0, 0x8000, 0xFFFF0000u};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string name = kNames[data[0] % std::size(kNames)];
    const std::uint32_t offset = kOffsets[(data[0] >> 4) % std::size(kOffsets)];
    std::vector<std::uint8_t> file(data + 1, data + size);
    voltrix::DecodedCodeFile decoded;
    voltrix::RecordProblem problem;
    // Now and then a format named over the name and the content.
    voltrix::ChosenFormat chosen;
    if (data[0] % 7 < 3)
        chosen = static_cast<voltrix::LoadFileFormat>(data[0] % 7);
    if (voltrix::DecodeCodeFile(name, file, offset, kCapacity, kDevice, decoded, problem, chosen)) {
        // Records never land outside the buffer; raw files come back whole.
        if (decoded.format != voltrix::LoadFileFormat::Binary && decoded.image.size() > kCapacity)
            __builtin_trap();
        if (decoded.format == voltrix::LoadFileFormat::Binary && decoded.image != file)
            __builtin_trap();
        // A format named is the format read.
        if (chosen && decoded.format != *chosen)
            __builtin_trap();
    } else if (problem.what.empty()) {
        __builtin_trap();
    }
    return 0;
}
