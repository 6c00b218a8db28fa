#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A format the operator names for a code file, over what its name and
// content say; none: they decide.
using ChosenFormat = std::optional<LoadFileFormat>;

// The format a file name's extension promises (.hex .ihx .mcs for Intel
// HEX; .s19 .s28 .s37 .srec .mot for S-records); Binary for any other.
LoadFileFormat FormatNamedBy(const std::string& name);

// How a code file is written: raw, or records of recordBytes data bytes
// whose addresses reach at least addressBytes (see RecordLayout).
struct CodeFileLayout {
    LoadFileFormat format = LoadFileFormat::Binary;
    std::size_t recordBytes = 0;
    int addressBytes = 2;
};

// The layout a new code file is written in, by the extension typed: .hex,
// .ihx and .mcs Intel HEX of 16-byte records; .s19, .srec and .mot
// S-records of 32-byte records from S1 on, .s28 from S2 on, .s37 S3;
// anything else raw binary. The highest address may ask for more reach.
CodeFileLayout LayoutForName(const std::string& name);
LoadFileFormat SaveFormatForName(const std::string& name);
// The layout a file is written in when its format is chosen: the name's
// own layout when it names that format, else the format's plain layout
// (16-byte Intel HEX records, 32-byte S1 records).
CodeFileLayout LayoutForFormat(LoadFileFormat format, const std::string& name);

// A code file turned into buffer contents.
struct DecodedCodeFile {
    LoadFileFormat format = LoadFileFormat::Binary;
    // Buffer bytes from index 0: for a load file up to its highest address
    // (+ 1), with every byte no record gives FFh.
    std::vector<std::uint8_t> image;
    // How its records were laid out, for writing it back the same way.
    CodeFileLayout layout;
    // What the operator should hear about a file that was still accepted.
    std::vector<std::string> notes;
};

// Decodes a code file by its content: text that looks like Intel HEX or
// S-records (its first line is a record) is read as such whatever the name
// says, and refused when it does not parse; anything else is raw binary. A
// name that promises a load file must hold one. For a load file, offset is
// subtracted from every record address; no byte may land below 0 or at
// capacity or beyond, two records may not give one address different
// bytes, and with a device selected (deviceSize > 0) at least one byte
// must land inside it. A raw binary image comes back whole, for the caller
// to hold against its buffer. Returns false with problem filled when the
// file is refused.
//
// A chosen format overrides both the name and the content: a load format
// takes only a file whose content is of that format (else it is refused,
// naming what the file looks like); raw binary takes any file byte for
// byte, with a note when it looks like records.
bool DecodeCodeFile(const std::string& name, std::vector<std::uint8_t> bytes, std::uint32_t offset,
                    std::size_t capacity, std::size_t deviceSize, DecodedCodeFile& decoded,
                    RecordProblem& problem, ChosenFormat chosen = std::nullopt);

// The text (or bytes) of a code file in the given layout holding bytes
// from address base on (a raw binary file has no addresses).
bool EncodeCodeFile(const CodeFileLayout& layout, const std::uint8_t* bytes, std::size_t length,
                    std::uint32_t base, std::vector<std::uint8_t>& file, std::string& error);

// The largest code file of a format a buffer of capacity bytes takes: its
// size for raw binary; for load files room for the text of records that
// fill it (about three characters per byte).
std::size_t CodeFileSizeLimit(LoadFileFormat format, std::size_t capacity);

}  // namespace voltrix
