// Intel HEX and Motorola S-record writer (the record layouts are described
// beside the reader).
#include <algorithm>

#include "buffers/load_records.h"

namespace voltrix {

namespace {

// The highest address a layout's address reach holds.
std::uint64_t Reach(RecordFormat format, int addressBytes) {
    if (addressBytes >= 4)
        return 0xFFFFFFFFu;
    if (addressBytes == 3)
        return format == RecordFormat::IntelHex ? 0xFFFFFu : 0xFFFFFFu;
    return 0xFFFFu;
}

// Builds one record: the bytes go in with Byte, the sum with them.
class RecordText {
  public:
    explicit RecordText(std::vector<std::uint8_t>& text) : text_(text) {}

    void Start(const char* mark) {
        for (; *mark != 0; ++mark)
            text_.push_back(static_cast<std::uint8_t>(*mark));
        sum_ = 0;
    }
    void Byte(unsigned value) {
        static const char kDigits[] = "0123456789ABCDEF";
        text_.push_back(static_cast<std::uint8_t>(kDigits[(value >> 4) & 0xF]));
        text_.push_back(static_cast<std::uint8_t>(kDigits[value & 0xF]));
        sum_ += value;
    }
    void Bytes(std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            Byte(static_cast<unsigned>(value >> (8 * i)) & 0xFF);
    }
    void Data(const std::uint8_t* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i)
            Byte(bytes[i]);
    }
    // Intel HEX: the two's complement of the sum; S-records: the ones'.
    void EndIntel() { End((0x100 - (sum_ & 0xFF)) & 0xFF); }
    void EndS() { End(~sum_ & 0xFF); }

  private:
    void End(unsigned check) {
        Byte(check);
        text_.push_back('\n');
    }

    std::vector<std::uint8_t>& text_;
    unsigned sum_ = 0;
};

void WriteIntel(RecordText& out, int addressBytes, std::size_t recordBytes,
                const std::uint8_t* bytes, std::size_t length, std::uint64_t base) {
    std::uint64_t upper = ~std::uint64_t{0};
    for (std::size_t at = 0; at < length;) {
        const std::uint64_t address = base + at;
        // Records stay inside one 64 KB page of the address record before them.
        if (addressBytes > 2 && address >> 16 != upper) {
            upper = address >> 16;
            out.Start(":");
            out.Byte(2);
            out.Bytes(0, 2);
            out.Byte(addressBytes == 3 ? 0x02 : 0x04);
            out.Bytes(addressBytes == 3 ? upper << 12 : upper, 2);
            out.EndIntel();
        }
        const std::size_t n = static_cast<std::size_t>(
            std::min<std::uint64_t>({recordBytes, length - at, 0x10000 - (address & 0xFFFF)}));
        out.Start(":");
        out.Byte(static_cast<unsigned>(n));
        out.Bytes(address & 0xFFFF, 2);
        out.Byte(0x00);
        out.Data(bytes + at, n);
        out.EndIntel();
        at += n;
    }
    out.Start(":");
    out.Bytes(0x00000001, 4);
    out.EndIntel();
}

void WriteS(RecordText& out, int addressBytes, std::size_t recordBytes, const std::uint8_t* bytes,
            std::size_t length, std::uint64_t base) {
    // The header names the writer.
    static const std::uint8_t kHeader[] = {'V', 'O', 'L', 'T', 'R', 'I', 'X'};
    out.Start("S0");
    out.Byte(2 + sizeof kHeader + 1);
    out.Bytes(0, 2);
    out.Data(kHeader, sizeof kHeader);
    out.EndS();
    const char* const kData[] = {"S1", "S2", "S3"};
    std::size_t records = 0;
    for (std::size_t at = 0; at < length; at += recordBytes, ++records) {
        const std::size_t n = std::min(recordBytes, length - at);
        out.Start(kData[addressBytes - 2]);
        out.Byte(static_cast<unsigned>(addressBytes + n + 1));
        out.Bytes(base + at, addressBytes);
        out.Data(bytes + at, n);
        out.EndS();
    }
    // The count record holds 16 bits; a longer file goes without one.
    if (records <= 0xFFFF) {
        out.Start("S5");
        out.Byte(3);
        out.Bytes(records, 2);
        out.EndS();
    }
    const char* const kEnd[] = {"S9", "S8", "S7"};
    out.Start(kEnd[addressBytes - 2]);
    out.Byte(static_cast<unsigned>(addressBytes + 1));
    out.Bytes(base, addressBytes);
    out.EndS();
}

}  // namespace

bool WriteRecords(const RecordLayout& layout, const std::uint8_t* bytes, std::size_t length,
                  std::uint32_t base, std::vector<std::uint8_t>& text, std::string& error) {
    const std::uint64_t last = std::uint64_t{base} + (length > 0 ? length - 1 : 0);
    if (last > 0xFFFFFFFFu) {
        error = "the records would pass address FFFFFFFFh";
        return false;
    }
    int addressBytes = std::clamp(layout.addressBytes, 2, 4);
    while (Reach(layout.format, addressBytes) < last)
        // Intel HEX moves from 16-bit addresses to linear ones; segments
        // only where the file came with them.
        addressBytes =
            layout.format == RecordFormat::IntelHex && addressBytes == 2 ? 4 : addressBytes + 1;
    const std::size_t recordBytes = std::clamp<std::size_t>(layout.recordBytes, 1, 250);
    text.clear();
    text.reserve(length / recordBytes * (2 * recordBytes + 16) + 64);
    RecordText out(text);
    if (layout.format == RecordFormat::IntelHex)
        WriteIntel(out, addressBytes, recordBytes, bytes, length, base);
    else
        WriteS(out, addressBytes, recordBytes, bytes, length, base);
    return true;
}

}  // namespace voltrix
