#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "hardware/port_io.h"

namespace voltrix::test {

// A PortIo that records every access and answers reads from a per-port value.
class RecordingPort : public PortIo {
  public:
    struct Access {
        bool write;
        std::uint16_t port;
        std::uint8_t value;
        bool operator==(const Access&) const = default;
    };

    void Out(std::uint16_t port, std::uint8_t value) override {
        log.push_back({true, port, value});
    }
    std::uint8_t In(std::uint16_t port) override {
        auto it = readValues.find(port);
        const std::uint8_t v = it == readValues.end() ? 0xFF : it->second;
        log.push_back({false, port, v});
        return v;
    }

    std::vector<Access> log;
    std::map<std::uint16_t, std::uint8_t> readValues;
};

}  // namespace voltrix::test
