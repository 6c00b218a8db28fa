#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hardware/port_io.h"
#include "sim/virtual_board.h"

namespace voltrix::bench {

// The program's port. It passes accesses to the virtual board and records
// what each read returned, or replays those reads at no cost: the program
// then takes the very same path, and what is timed is its own work.
class RecordReplayPort : public PortIo {
  public:
    explicit RecordReplayPort(sim::VirtualBoard& board) : board_(board) {}

    void Out(std::uint16_t port, std::uint8_t value) override {
        ++accesses_;
        if (replaying_) {
            benchmark::DoNotOptimize(value);
            return;
        }
        board_.Out(port, value);
    }
    std::uint8_t In(std::uint16_t port) override {
        ++accesses_;
        if (replaying_)
            return reads_[next_++ % reads_.size()];
        const std::uint8_t value = board_.In(port);
        if (recording_)
            reads_.push_back(value);
        return value;
    }

    void Record() {
        reads_.clear();
        accesses_ = 0;
        recording_ = true;
        replaying_ = false;
    }
    void Replay() {
        next_ = 0;
        accesses_ = 0;
        recording_ = false;
        replaying_ = true;
    }
    void PassThrough() { recording_ = replaying_ = false; }
    std::uint64_t Accesses() const { return accesses_; }

  private:
    sim::VirtualBoard& board_;
    std::vector<std::uint8_t> reads_;
    std::size_t next_ = 0;
    std::uint64_t accesses_ = 0;
    bool recording_ = false;
    bool replaying_ = false;
};

}  // namespace voltrix::bench
