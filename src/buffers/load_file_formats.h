#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "buffers/load_records.h"

namespace voltrix {

// How a code file holds its bytes: raw, one byte per buffer index, or as
// the address records of an EPROM load file.
enum class LoadFileFormat { Binary, IntelHex, SRecord };

// The filters of the code-file dialogs, as description|pattern pairs.
inline constexpr const char* kCodeFileFilter =
    "All code files|*.bin;*.rom;*.hex;*.ihx;*.mcs;*.s19;*.s28;*.s37;*.srec;*.mot|"
    "Binary files (*.bin *.rom)|*.bin;*.rom|Intel HEX (*.hex *.ihx *.mcs)|*.hex;*.ihx;*.mcs|"
    "Motorola S-record (*.s19 *.s28 *.s37 *.srec *.mot)|*.s19;*.s28;*.s37;*.srec;*.mot|"
    "All Files (*)|*";

// "Intel HEX", "S-record" or "binary", for log lines.
const char* LoadFileFormatName(LoadFileFormat format);

// The format a file name's extension promises (.hex .ihx .mcs for Intel
// HEX; .s19 .s28 .s37 .srec .mot for S-records); Binary for any other.
LoadFileFormat FormatNamedBy(const std::string& name);

// The format a saved code file is written in: by the extension typed, so
// .hex writes Intel HEX, .s19/.srec/.mot (and .s28/.s37) S-records, and
// anything else raw binary.
LoadFileFormat SaveFormatForName(const std::string& name);

// A code file turned into buffer contents.
struct DecodedCodeFile {
    LoadFileFormat format = LoadFileFormat::Binary;
    // Buffer bytes from index 0: for a load file up to its highest address
    // (+ 1), with every byte no record gives FFh.
    std::vector<std::uint8_t> image;
    // What the operator should hear about a file that was still accepted.
    std::vector<std::string> notes;
};

// Decodes a code file by its content: text that is Intel HEX or S-records
// is read as such whatever the name says; anything else is raw binary. A
// name that promises a load file must hold one that parses. For a load
// file, offset is subtracted from every record address, and no byte may
// land below 0 or at capacity or beyond; a raw binary image comes back
// whole, for the caller to hold against its buffer. Returns false with
// problem filled when the file is refused.
bool DecodeCodeFile(const std::string& name, std::vector<std::uint8_t> bytes, std::uint32_t offset,
                    std::size_t capacity, DecodedCodeFile& decoded, RecordProblem& problem);

// The text (or bytes) of a code file of the given format holding bytes
// from address base on (a raw binary file has no addresses).
bool EncodeCodeFile(LoadFileFormat format, const std::uint8_t* bytes, std::size_t length,
                    std::uint32_t base, std::vector<std::uint8_t>& file, std::string& error);

}  // namespace voltrix
