// Intel HEX and Motorola S-record reader. Record layouts as the formats
// define them: Intel ":LLAAAATT<data>CC", CC the two's complement of the
// byte sum; S-records "St<count><address><data><sum>", the count covering
// address, data and sum, the sum the ones' complement of the byte sum.
#include <algorithm>
#include <cstdio>

#include "base/number_text.h"
#include "buffers/load_records.h"

namespace voltrix {

namespace {

// The longest record each format can write: 255 data bytes plus the
// count, address, type and checksum fields.
constexpr std::size_t kIntelMaxChars = 1 + 2 * (255 + 5);
constexpr std::size_t kSRecordMaxChars = 2 + 2 * (255 + 1);

bool IsBlank(std::uint8_t c) {
    // 1Ah is the CP/M end-of-file mark some old tools leave behind.
    return c == ' ' || c == '\t' || c == 0x1A;
}

int HexDigit(std::uint8_t c) {
    return HexDigitValue(static_cast<char>(c));
}

std::string Hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// One line's record, decoded into bytes in place.
class Line {
  public:
    Line(const std::uint8_t* begin, const std::uint8_t* end) : at_(begin), end_(end) {}

    // Decodes the next 2 * count hex digits into bytes from index from on.
    bool Bytes(std::size_t from, std::size_t count, std::string& problem) {
        for (std::size_t i = from; i < from + count; ++i) {
            const int high = at_ < end_ ? HexDigit(at_[0]) : -1;
            const int low = at_ + 1 < end_ ? HexDigit(at_[1]) : -1;
            if (high < 0 || low < 0) {
                problem = "hexadecimal digit expected";
                return false;
            }
            bytes_[i] = static_cast<std::uint8_t>(high * 16 + low);
            at_ += 2;
        }
        return true;
    }
    bool AtEnd() const { return at_ == end_; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    const std::uint8_t* Data(std::size_t i) const { return bytes_ + i; }
    unsigned Sum(std::size_t count) const {
        unsigned sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += bytes_[i];
        return sum & 0xFF;
    }

  private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    std::uint8_t bytes_[260] = {};
};

std::uint64_t BigEndian(const Line& line, std::size_t from, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | line[from + static_cast<std::size_t>(i)];
    return value;
}

// The state of one pass over a file.
struct Reader {
    RecordFormat format;
    const RecordSink& sink;
    ParsedRecords& parsed;
    RecordProblem& problem;
    std::uint64_t base = 0;  // Intel HEX: from the last 02 or 04 record
    bool segmented = false;  // the last of them was an 02 record
    int endLine = 0;
    std::size_t dataRecords = 0;
    std::size_t dataBytes = 0;

    bool Fail(int line, std::string what) {
        problem.line = line;
        problem.what = std::move(what);
        return false;
    }

    // One data record. wrapAt, when not 0, is the address past the end of
    // the record's segment: the bytes from there on go to wrapAt - 64 KB.
    bool Data(std::uint64_t address, const std::uint8_t* data, std::size_t length, int line,
              std::uint64_t wrapAt = 0) {
        ++dataRecords;
        if (length == 0)
            return true;
        dataBytes += length;
        parsed.layout.recordBytes = std::max(parsed.layout.recordBytes, length);
        const std::size_t first =
            wrapAt != 0
                ? static_cast<std::size_t>(std::min<std::uint64_t>(length, wrapAt - address))
                : length;
        std::string refusal;
        if (!sink(DataRecord{address, data, first, line}, refusal) ||
            (first < length &&
             !sink(DataRecord{wrapAt - 0x10000, data + first, length - first, line}, refusal)))
            return Fail(line, refusal);
        return true;
    }

    bool Intel(Line& rec, int line) {
        std::string why;
        if (!rec.Bytes(0, 1, why) || !rec.Bytes(1, std::size_t{rec[0]} + 4, why))
            return Fail(line, why);
        const std::size_t length = rec[0];
        if (!rec.AtEnd())
            return Fail(line, "end-of-line expected");
        if (const unsigned sum = rec.Sum(length + 5); sum != 0)
            return Fail(line, "checksum mismatch (" + Hex2(sum) + " != 00)");
        const unsigned type = rec[3];
        const auto needs = [&](std::size_t n, const char* name) {
            if (length == n)
                return true;
            return Fail(line, std::string(name) + " record needs " + std::to_string(n) +
                                  " data bytes, not " + std::to_string(length));
        };
        switch (type) {
            case 0x00:
                // Under an extended segment address the offset wraps within
                // its 64 KB segment, as the format defines it and srec_cat
                // reads it; under a linear one (or none) it runs on.
                return Data(base + BigEndian(rec, 1, 2), rec.Data(4), length, line,
                            segmented ? base + 0x10000 : 0);
            case 0x01:
                endLine = line;
                return true;
            case 0x02:
                if (!needs(2, "extended segment address"))
                    return false;
                base = BigEndian(rec, 4, 2) << 4;
                segmented = true;
                parsed.layout.addressBytes = std::max(parsed.layout.addressBytes, 3);
                return true;
            case 0x04:
                if (!needs(2, "extended linear address"))
                    return false;
                base = BigEndian(rec, 4, 2) << 16;
                segmented = false;
                parsed.layout.addressBytes = 4;
                return true;
            case 0x03:
                return needs(4, "start segment address");
            case 0x05:
                return needs(4, "start linear address");
            default:
                return Fail(line, "record type not recognised");
        }
    }

    bool SRecord(Line& rec, std::uint8_t type, int line) {
        // Address bytes of S0 to S9; S4 is reserved.
        static constexpr int kAddressBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
        const int digit = type - '0';
        if (digit < 0 || digit > 9 || kAddressBytes[digit] == 0)
            return Fail(line, "record type not recognised");
        std::string why;
        if (!rec.Bytes(0, 1, why) || !rec.Bytes(1, rec[0], why))
            return Fail(line, why);
        if (!rec.AtEnd())
            return Fail(line, "end-of-line expected");
        const std::size_t count = rec[0];
        const int addressBytes = kAddressBytes[digit];
        if (count < static_cast<std::size_t>(addressBytes) + 1)
            return Fail(line, "S" + std::to_string(digit) + " record too short (count " +
                                  std::to_string(count) + ")");
        if (const unsigned sum = rec.Sum(count + 1); sum != 0xFF)
            return Fail(line, "checksum mismatch (" + Hex2(sum) + " != FF)");
        const std::uint64_t address = BigEndian(rec, 1, addressBytes);
        const std::size_t length = count - static_cast<std::size_t>(addressBytes) - 1;
        if (digit >= 1 && digit <= 3) {
            parsed.layout.addressBytes = std::max(parsed.layout.addressBytes, addressBytes);
            return Data(address, rec.Data(1 + static_cast<std::size_t>(addressBytes)), length,
                        line);
        }
        if ((digit == 5 || digit == 6) && address != dataRecords)
            return Fail(line, "record count " + std::to_string(address) + " but " +
                                  std::to_string(dataRecords) + " data records before it");
        if (digit >= 7)
            endLine = line;
        return true;  // S0 header, S5/S6 count, S7 to S9 end
    }

    bool Record(const std::uint8_t* begin, const std::uint8_t* end, int line) {
        const char mark = format == RecordFormat::IntelHex ? ':' : 'S';
        if (*begin != mark)
            return Fail(line, std::string("line does not start with '") + mark + "'");
        const std::size_t limit =
            format == RecordFormat::IntelHex ? kIntelMaxChars : kSRecordMaxChars;
        if (static_cast<std::size_t>(end - begin) > limit)
            return Fail(line, "line too long (" + std::to_string(end - begin) +
                                  " characters, a record has at most " + std::to_string(limit) +
                                  ")");
        if (endLine != 0)
            return Fail(line, "record after the end record of line " + std::to_string(endLine));
        if (format == RecordFormat::IntelHex) {
            Line rec(begin + 1, end);
            return Intel(rec, line);
        }
        if (end - begin < 2)
            return Fail(line, "record type not recognised");
        Line rec(begin + 2, end);
        return SRecord(rec, begin[1], line);
    }
};

}  // namespace

bool ParseRecords(RecordFormat format, const std::uint8_t* text, std::size_t size,
                  const RecordSink& sink, ParsedRecords& parsed, RecordProblem& problem) {
    parsed = {};
    parsed.layout = {format, 0, 2};
    Reader reader{format, sink, parsed, problem};
    const std::uint8_t* const end = text + size;
    int line = 1;
    int lastRecordLine = 0;
    for (const std::uint8_t* at = text; at < end; ++line) {
        // A line ends at LF, CR LF or a lone CR.
        const std::uint8_t* stop = at;
        while (stop < end && *stop != '\n' && *stop != '\r')
            ++stop;
        const std::uint8_t* next = stop;
        if (next < end && *next == '\r')
            ++next;
        if (next < end && *next == '\n')
            ++next;
        const std::uint8_t* first = at;
        while (first < stop && IsBlank(*first))
            ++first;
        const std::uint8_t* last = stop;
        while (last > first && IsBlank(last[-1]))
            --last;
        if (first < last) {
            if (first != at || last != stop) {
                if (parsed.paddedLines++ == 0)
                    parsed.firstPaddedLine = line;
            }
            if (!reader.Record(first, last, line))
                return false;
            lastRecordLine = line;
        }
        at = next;
    }
    if (reader.dataBytes == 0)
        return reader.Fail(reader.endLine != 0 ? reader.endLine : std::max(lastRecordLine, 1),
                           "file contains no data");
    parsed.endRecord = reader.endLine != 0;
    return true;
}

}  // namespace voltrix
