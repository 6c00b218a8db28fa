#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace voltrix {

// The two record formats of EPROM load files: Intel HEX (record types 00 to
// 05: I8HEX, I16HEX, I32HEX) and Motorola S-records (S0 to S3, S5, S6 and
// S7 to S9).
enum class RecordFormat { IntelHex, SRecord };

// How a file lays its records out, so a file can be written back as it
// came. addressBytes is the reach of its addresses: 2 for 16-bit addresses
// (Intel HEX without address records, S1), 3 for Intel HEX extended
// segment records (02, up to 1 MB) or S2, 4 for extended linear records
// (04) or S3.
struct RecordLayout {
    RecordFormat format = RecordFormat::IntelHex;
    std::size_t recordBytes = 16;
    int addressBytes = 2;
};

// One data record as the file gives it: its absolute address (extended
// segment and linear address records already applied), its bytes and its
// 1-based line.
struct DataRecord {
    std::uint64_t address = 0;
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
    int line = 0;
};

// Where a file stopped making sense: the 1-based line (0 for the file as a
// whole) and what is wrong with it.
struct RecordProblem {
    int line = 0;
    std::string what;
    // For a file whose records all lie past the device: the offset that
    // would bring them into it (0 otherwise).
    std::uint32_t suggestedOffset = 0;
};

// What a file that parsed looked like besides its data.
struct ParsedRecords {
    RecordLayout layout;
    bool endRecord = false;  // it ends with its end-of-file (S7/S8/S9) record
    int paddedLines = 0;     // records with blanks before or after them
    int firstPaddedLine = 0;
};

// Return false from the sink to refuse the file; problem then says why
// (its line is filled in from the record that was refused).
using RecordSink = std::function<bool(const DataRecord&, std::string& problem)>;

// Decodes text in the given format and hands every data record to sink, in
// file order. Returns false with problem filled when the text does not
// parse (bad checksum, malformed or too long line, unknown record type, a
// record after the end record, no data) or the sink refuses a record. The
// text is read in place: nothing is allocated per record.
bool ParseRecords(RecordFormat format, const std::uint8_t* text, std::size_t size,
                  const RecordSink& sink, ParsedRecords& parsed, RecordProblem& problem);

// Encodes bytes as records from address base on in layout's format and
// record size, with the address reach that layout asks for or, when the
// highest address needs more, the least that holds it. S-records get a
// header, a record count and an end record naming base; Intel HEX an end
// record. Returns false with error filled when the addresses pass 32 bits.
bool WriteRecords(const RecordLayout& layout, const std::uint8_t* bytes, std::size_t length,
                  std::uint32_t base, std::vector<std::uint8_t>& text, std::string& error);

}  // namespace voltrix
