#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace voltrix {

// The two record formats of EPROM load files that this program reads and
// writes through libsrecord.
enum class RecordFormat { IntelHex, SRecord };

// One data record as the file gives it: its absolute address (extended
// segment and linear address records already applied) and its bytes.
struct DataRecord {
    std::uint32_t address = 0;
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
};

// Where a file stopped making sense: the 1-based line and what is wrong
// with it, in the library's words or ours.
struct RecordProblem {
    int line = 0;
    std::string what;
};

// Return false from the sink to refuse the file; problem then says why
// (its line is filled in from the record that was refused).
using RecordSink = std::function<bool(const DataRecord&, std::string& problem)>;

// Decodes text in the given format and hands every data record to sink, in
// file order. Returns false with problem filled when the text does not
// parse (bad checksum, malformed line, unknown record type, no data) or
// the sink refuses a record. warnings collects what the library only warns
// about. The text never leaves memory and no input ends the process.
bool ParseRecords(RecordFormat format, const std::uint8_t* text, std::size_t size,
                  const RecordSink& sink, RecordProblem& problem,
                  std::vector<std::string>& warnings);

// Encodes bytes as records from address base on, with the format's header,
// address and end records. Returns false with error filled when the
// library cannot produce the text.
bool WriteRecords(RecordFormat format, const std::uint8_t* bytes, std::size_t length,
                  std::uint32_t base, std::vector<std::uint8_t>& text, std::string& error);

}  // namespace voltrix
