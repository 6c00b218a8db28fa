#include "buffers/load_file_formats.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/text.h"

namespace voltrix {

namespace {

// Load-file text takes about three characters per byte of the image.
constexpr std::size_t kLoadFileTextFactor = 4;

std::string LowerExtension(const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return LowerCase(std::string_view(name).substr(dot + 1));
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

RecordFormat Records(LoadFileFormat format) {
    return format == LoadFileFormat::IntelHex ? RecordFormat::IntelHex : RecordFormat::SRecord;
}

// The format the content looks like: its first line, after any blank ones,
// is a record (":" and a hex digit, or "S" and a digit) in plain text.
// Anything else, raw bytes that only start with a colon included, is
// binary; why then says what keeps it from being a load file.
LoadFileFormat LooksLike(const std::vector<std::uint8_t>& bytes, std::string& why) {
    std::size_t first = 0;
    while (first < bytes.size() && (IsBlank(bytes[first]) || bytes[first] == 0x1A))
        ++first;
    for (const std::uint8_t c : bytes)
        if (!IsTextByte(c)) {
            why = "byte " + Hex(c) + " is not text";
            break;
        }
    if (first == bytes.size()) {
        why = "it holds no records";
        return LoadFileFormat::Binary;
    }
    const auto next = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : 0; };
    LoadFileFormat format = LoadFileFormat::Binary;
    if (bytes[first] == ':' && std::isxdigit(next(first + 1)) != 0)
        format = LoadFileFormat::IntelHex;
    else if (bytes[first] == 'S' && std::isdigit(next(first + 1)) != 0)
        format = LoadFileFormat::SRecord;
    for (std::size_t i = first; i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r'; ++i)
        if (!IsTextByte(bytes[i]))
            return LoadFileFormat::Binary;
    if (format == LoadFileFormat::Binary && why.empty())
        why = "it does not start with a record";
    return format;
}

// "Intel HEX", "S-records" or "raw binary": what a file looks like.
std::string LooksLikeText(LoadFileFormat looks, const std::string& why) {
    switch (looks) {
        case LoadFileFormat::IntelHex:
            return "it looks like Intel HEX";
        case LoadFileFormat::SRecord:
            return "it looks like S-records";
        case LoadFileFormat::Binary:
            break;
    }
    return "it looks like raw binary (" + why + ")";
}

// Lays the records of a file over FFh, from address offset on.
class ImageSink {
  public:
    ImageSink(std::vector<std::uint8_t>& image, std::uint32_t offset, std::size_t capacity)
        : image_(image), offset_(offset), capacity_(capacity) {}

    bool operator()(const DataRecord& record, std::string& refusal) {
        if (record.address < offset_) {
            refusal = "address " + Hex(record.address) + " lies below the offset " + Hex(offset_);
            return false;
        }
        const std::uint64_t start = record.address - offset_;
        const std::uint64_t end = start + record.length;
        if (end > capacity_) {
            const std::uint64_t past = std::max<std::uint64_t>(start, capacity_) + offset_;
            refusal = "address " + Hex(past) + " is beyond the code buffer (" +
                      std::to_string(capacity_) + " bytes)";
            return false;
        }
        if (end > image_.size()) {
            image_.resize(static_cast<std::size_t>(end), 0xFF);
            written_.resize(static_cast<std::size_t>(end), false);
        }
        for (std::size_t i = 0; i < record.length; ++i) {
            const std::size_t at = static_cast<std::size_t>(start) + i;
            if (written_[at] && image_[at] != record.data[i]) {
                conflict_ = at + offset_;
                refusal = "address " + Hex(conflict_) + " gets " + Hex(record.data[i]) + ", ";
                return false;
            }
            image_[at] = record.data[i];
            written_[at] = true;
        }
        lowest_ = std::min<std::uint64_t>(lowest_, start);
        return true;
    }

    std::uint64_t Lowest() const { return lowest_; }
    // The address two records gave different bytes, once refused for it.
    std::uint64_t Conflict() const { return conflict_; }

  private:
    std::vector<std::uint8_t>& image_;
    std::vector<bool> written_;
    std::uint32_t offset_;
    std::size_t capacity_;
    std::uint64_t lowest_ = ~std::uint64_t{0};
    std::uint64_t conflict_ = ~std::uint64_t{0};
};

// The first line whose record gives address a byte (the earlier one of an
// overlap: found again only when a file is refused for it).
void NameEarlierRecord(RecordFormat format, const std::vector<std::uint8_t>& bytes,
                       std::uint64_t address, RecordProblem& problem) {
    int line = 0;
    std::uint8_t value = 0;
    const RecordSink find = [&](const DataRecord& record, std::string&) {
        if (address < record.address || address >= record.address + record.length)
            return true;
        line = record.line;
        value = record.data[address - record.address];
        return false;
    };
    ParsedRecords parsed;
    RecordProblem ignored;
    ParseRecords(format, bytes.data(), bytes.size(), find, parsed, ignored);
    problem.what += "but line " + std::to_string(line) + " gave it " + Hex(value);
}

bool ParseIntoImage(LoadFileFormat format, const std::vector<std::uint8_t>& bytes,
                    std::uint32_t offset, std::size_t capacity, std::size_t deviceSize,
                    DecodedCodeFile& decoded, RecordProblem& problem) {
    decoded.image.clear();
    ImageSink image(decoded.image, offset, capacity);
    const RecordSink sink = [&image](const DataRecord& record, std::string& refusal) {
        return image(record, refusal);
    };
    ParsedRecords parsed;
    if (!ParseRecords(Records(format), bytes.data(), bytes.size(), sink, parsed, problem)) {
        if (image.Conflict() != ~std::uint64_t{0})
            NameEarlierRecord(Records(format), bytes, image.Conflict(), problem);
        return false;
    }
    if (deviceSize > 0 && image.Lowest() >= deviceSize) {
        const std::uint64_t first = image.Lowest() + offset;
        problem = {0, "none of its records falls inside the " + std::to_string(deviceSize) +
                          " bytes of the device: they start at address " + Hex(first)};
        const std::uint64_t base = first / deviceSize * deviceSize;
        if (base <= 0xFFFFFFFFu) {
            problem.suggestedOffset = static_cast<std::uint32_t>(base);
            problem.what += ", and an offset of " + Hex(base) + " would take them there";
        }
        return false;
    }
    decoded.layout = {format, parsed.layout.recordBytes, parsed.layout.addressBytes};
    // Intel HEX ends with its end-of-file record; S7 to S9 only carry a
    // start address, and writers leave them out when there is none.
    if (!parsed.endRecord && format == LoadFileFormat::IntelHex)
        decoded.notes.push_back(
            "it has no end-of-file record; all its records were read, as other tools read them");
    if (parsed.paddedLines > 0)
        decoded.notes.push_back("blanks around the records of " +
                                std::to_string(parsed.paddedLines) + " line(s), from line " +
                                std::to_string(parsed.firstPaddedLine) + " on, were ignored");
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
    return LayoutForName(name).format;
}

CodeFileLayout LayoutForName(const std::string& name) {
    const std::string ext = LowerExtension(name);
    if (ext == "hex" || ext == "ihx" || ext == "mcs")
        return {LoadFileFormat::IntelHex, 16, 2};
    if (ext == "s19" || ext == "srec" || ext == "mot")
        return {LoadFileFormat::SRecord, 32, 2};
    if (ext == "s28")
        return {LoadFileFormat::SRecord, 32, 3};
    if (ext == "s37")
        return {LoadFileFormat::SRecord, 32, 4};
    return {};
}

LoadFileFormat SaveFormatForName(const std::string& name) {
    return LayoutForName(name).format;
}

std::size_t CodeFileSizeLimit(LoadFileFormat format, std::size_t capacity) {
    return format == LoadFileFormat::Binary ? capacity : capacity * kLoadFileTextFactor;
}

CodeFileLayout LayoutForFormat(LoadFileFormat format, const std::string& name) {
    const CodeFileLayout named = LayoutForName(name);
    if (named.format == format)
        return named;
    switch (format) {
        case LoadFileFormat::IntelHex:
            return {LoadFileFormat::IntelHex, 16, 2};
        case LoadFileFormat::SRecord:
            return {LoadFileFormat::SRecord, 32, 2};
        case LoadFileFormat::Binary:
            break;
    }
    return {};
}

bool DecodeCodeFile(const std::string& name, std::vector<std::uint8_t> bytes, std::uint32_t offset,
                    std::size_t capacity, std::size_t deviceSize, DecodedCodeFile& decoded,
                    RecordProblem& problem, ChosenFormat chosen) {
    decoded = {};
    std::string why;
    const LoadFileFormat looks = LooksLike(bytes, why);
    if (chosen && *chosen != LoadFileFormat::Binary) {
        if (looks != *chosen) {
            problem = {0, "it is not an " + std::string(LoadFileFormatName(*chosen)) +
                              " file, as asked: " + LooksLikeText(looks, why)};
            return false;
        }
        if (!ParseIntoImage(looks, bytes, offset, capacity, deviceSize, decoded, problem))
            return false;
        decoded.format = looks;
        return true;
    }
    // Raw binary asked for: the bytes as they are, records or not.
    if (chosen && looks != LoadFileFormat::Binary)
        decoded.notes.push_back(LooksLikeText(looks, why) +
                                ", and was taken byte for byte as raw binary, as asked");
    const LoadFileFormat named = chosen ? LoadFileFormat::Binary : FormatNamedBy(name);
    if (!chosen && looks != LoadFileFormat::Binary) {
        // Text that reads as records is never burned as text, whatever
        // its name.
        if (!ParseIntoImage(looks, bytes, offset, capacity, deviceSize, decoded, problem))
            return false;
        decoded.format = looks;
        return true;
    }
    if (named != LoadFileFormat::Binary) {
        problem = {1, "not " + std::string(LoadFileFormatName(named)) + " text: " + why};
        return false;
    }
    if (offset != 0)
        decoded.notes.push_back("the offset " + Hex(offset) +
                                " applies to load-file addresses; raw binary loads from 0");
    decoded.format = LoadFileFormat::Binary;
    decoded.image = std::move(bytes);
    return true;
}

bool EncodeCodeFile(const CodeFileLayout& layout, const std::uint8_t* bytes, std::size_t length,
                    std::uint32_t base, std::vector<std::uint8_t>& file, std::string& error) {
    if (layout.format == LoadFileFormat::Binary) {
        file.assign(bytes, bytes + length);
        return true;
    }
    const RecordLayout records{Records(layout.format), layout.recordBytes, layout.addressBytes};
    return WriteRecords(records, bytes, length, base, file, error);
}

}  // namespace voltrix
