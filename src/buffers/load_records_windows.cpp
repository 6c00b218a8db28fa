#include "buffers/load_records.h"

namespace voltrix {

namespace {

constexpr const char* kNoRecords =
    "Intel HEX and S-record files need libsrecord, which this Windows build has not got; "
    "use a binary file";

}  // namespace

bool ParseRecords(RecordFormat /*format*/, const std::uint8_t* /*text*/, std::size_t /*size*/,
                  const RecordSink& /*sink*/, RecordProblem& problem,
                  std::vector<std::string>& /*warnings*/) {
    problem = {0, kNoRecords};
    return false;
}

bool WriteRecords(RecordFormat /*format*/, const std::uint8_t* /*bytes*/, std::size_t /*length*/,
                  std::uint32_t /*base*/, std::vector<std::uint8_t>& /*text*/, std::string& error) {
    error = kNoRecords;
    return false;
}

}  // namespace voltrix
