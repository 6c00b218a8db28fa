#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace voltrix::test {

// One Intel HEX record with its checksum, ":LLAAAATT<data>CC", ended by
// lineEnd: test files written record by record, faults and all.
inline std::string IntelHexRecord(int type, unsigned address, const std::vector<std::uint8_t>& data,
                                  const char* lineEnd = "\r\n") {
    char text[16];
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(data.size()),
                  address & 0xFFFF, static_cast<unsigned>(type));
    std::string line = text;
    unsigned sum = static_cast<unsigned>(data.size()) + ((address >> 8) & 0xFF) + (address & 0xFF) +
                   static_cast<unsigned>(type);
    for (const std::uint8_t b : data) {
        std::snprintf(text, sizeof text, "%02X", b);
        line += text;
        sum += b;
    }
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + text + lineEnd;
}

}  // namespace voltrix::test
