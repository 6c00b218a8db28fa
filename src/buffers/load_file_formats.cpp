#include "buffers/load_file_formats.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace voltrix {

namespace {

std::string LowerExtension(const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool IsBlank(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Load files are plain ASCII lines; a CP/M-style end-of-file mark (1Ah) may
// trail them.
bool IsTextByte(std::uint8_t c) {
    return (c >= 0x20 && c < 0x7F) || IsBlank(c) || c == 0x1A;
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llXh", static_cast<unsigned long long>(value));
    return text;
}

// What the content looks like. line and what describe the first thing that
// keeps it from being the text of a load file.
struct Sniffed {
    LoadFileFormat format = LoadFileFormat::Binary;
    int line = 1;
    std::string what;
};

Sniffed Sniff(const std::vector<std::uint8_t>& bytes) {
    Sniffed result;
    int line = 1;
    std::size_t first = bytes.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t c = bytes[i];
        if (!IsTextByte(c)) {
            result.line = line;
            result.what = "byte " + Hex(c) + " is not text";
            return result;
        }
        if (first == bytes.size() && !IsBlank(c))
            first = i;
        if (c == '\n')
            ++line;
    }
    if (first == bytes.size()) {
        result.what = "it holds no records";
        return result;
    }
    const std::uint8_t lead = bytes[first];
    const bool srecord =
        lead == 'S' && first + 1 < bytes.size() && std::isdigit(bytes[first + 1]) != 0;
    if (lead != ':' && !srecord) {
        result.what = "it does not start with a record";
        return result;
    }
    // Every line that holds anything must be a record: the library only
    // warns about others and skips them, which would lose their bytes.
    const char mark = srecord ? 'S' : ':';
    line = 1;
    bool atLineStart = true;
    for (const std::uint8_t c : bytes) {
        if (c == '\n') {
            ++line;
            atLineStart = true;
        } else if (atLineStart && !IsBlank(c) && c != 0x1A) {
            if (c != mark) {
                result.line = line;
                result.what = std::string("line does not start with '") + mark + "'";
                return result;
            }
            atLineStart = false;
        }
    }
    result.format = srecord ? LoadFileFormat::SRecord : LoadFileFormat::IntelHex;
    return result;
}

bool ParseIntoImage(LoadFileFormat format, const std::vector<std::uint8_t>& bytes,
                    std::uint32_t offset, std::size_t capacity, DecodedCodeFile& decoded,
                    RecordProblem& problem) {
    std::vector<std::uint8_t>& image = decoded.image;
    image.clear();
    const auto sink = [&](const DataRecord& record, std::string& refusal) {
        if (record.address < offset) {
            refusal = "address " + Hex(record.address) + " lies below the offset " + Hex(offset);
            return false;
        }
        const std::uint64_t start = record.address - offset;
        const std::uint64_t end = start + record.length;
        if (end > capacity) {
            const std::uint64_t past = std::max<std::uint64_t>(start, capacity) + offset;
            refusal = "address " + Hex(past) + " is beyond the code buffer (" +
                      std::to_string(capacity) + " bytes)";
            return false;
        }
        if (end > image.size())
            image.resize(static_cast<std::size_t>(end), 0xFF);
        std::copy_n(record.data, record.length, image.begin() + static_cast<std::ptrdiff_t>(start));
        return true;
    };
    std::vector<std::string> warnings;
    const RecordFormat records =
        format == LoadFileFormat::IntelHex ? RecordFormat::IntelHex : RecordFormat::SRecord;
    if (!ParseRecords(records, bytes.data(), bytes.size(), sink, problem, warnings))
        return false;
    // Header and start address mean nothing to a chip image; every other
    // warning (a missing end record, say) may mean a cut file and is passed
    // on.
    for (const std::string& w : warnings)
        if (w.find("execution start address") == std::string::npos &&
            w.find("header record") == std::string::npos)
            decoded.notes.push_back(w);
    return true;
}

}  // namespace

const char* LoadFileFormatName(LoadFileFormat format) {
    switch (format) {
        case LoadFileFormat::IntelHex:
            return "Intel HEX";
        case LoadFileFormat::SRecord:
            return "S-record";
        case LoadFileFormat::Binary:
            break;
    }
    return "binary";
}

LoadFileFormat FormatNamedBy(const std::string& name) {
    const std::string ext = LowerExtension(name);
    if (ext == "hex" || ext == "ihx" || ext == "mcs")
        return LoadFileFormat::IntelHex;
    if (ext == "s19" || ext == "s28" || ext == "s37" || ext == "srec" || ext == "mot")
        return LoadFileFormat::SRecord;
    return LoadFileFormat::Binary;
}

LoadFileFormat SaveFormatForName(const std::string& name) {
    return FormatNamedBy(name);
}

bool DecodeCodeFile(const std::string& name, std::vector<std::uint8_t> bytes, std::uint32_t offset,
                    std::size_t capacity, DecodedCodeFile& decoded, RecordProblem& problem) {
    decoded = {};
    const LoadFileFormat named = FormatNamedBy(name);
    const Sniffed sniffed = Sniff(bytes);
    if (sniffed.format != LoadFileFormat::Binary) {
        RecordProblem parseProblem;
        if (ParseIntoImage(sniffed.format, bytes, offset, capacity, decoded, parseProblem)) {
            decoded.format = sniffed.format;
            return true;
        }
        if (named != LoadFileFormat::Binary) {
            problem = parseProblem;
            return false;
        }
        // Text that only looks like a load file under a binary name: the
        // name wins, as it always did.
        decoded = {};
        decoded.notes.push_back(std::string("it looks like ") + LoadFileFormatName(sniffed.format) +
                                " but does not parse as it (line " +
                                std::to_string(parseProblem.line) + ": " + parseProblem.what +
                                "), so it was read as raw binary");
    } else if (named != LoadFileFormat::Binary) {
        problem = {sniffed.line,
                   "not " + std::string(LoadFileFormatName(named)) + " text: " + sniffed.what};
        return false;
    }
    if (offset != 0)
        decoded.notes.push_back("the offset " + Hex(offset) +
                                " applies to load-file addresses; raw binary loads from 0");
    decoded.format = LoadFileFormat::Binary;
    decoded.image = std::move(bytes);
    return true;
}

bool EncodeCodeFile(LoadFileFormat format, const std::uint8_t* bytes, std::size_t length,
                    std::uint32_t base, std::vector<std::uint8_t>& file, std::string& error) {
    if (format == LoadFileFormat::Binary) {
        file.assign(bytes, bytes + length);
        return true;
    }
    return WriteRecords(
        format == LoadFileFormat::IntelHex ? RecordFormat::IntelHex : RecordFormat::SRecord, bytes,
        length, base, file, error);
}

}  // namespace voltrix
