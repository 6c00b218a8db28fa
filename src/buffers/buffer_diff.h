#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace voltrix {

// One byte that differs between what a chip should hold and what it holds.
struct ByteDifference {
    std::int32_t address = 0;
    std::uint8_t expected = 0;
    std::uint8_t found = 0;
};

// The differences of one comparison: the first kMaxListed in address order
// and the count of all of them. A chip read from an empty socket differs in
// nearly every byte; the list stays a size an operator can page through.
class DifferenceList {
  public:
    static constexpr std::size_t kMaxListed = 4096;

    DifferenceList() { listed_.reserve(kMaxListed); }

    // Empties the list for a new comparison, which makes it the newest.
    void Clear() {
        listed_.clear();
        total_ = 0;
        stamp_ = ++lastStamp_;
    }
    // Called once per differing byte in ascending address order; never
    // allocates, so a device walk may call it per byte.
    void Note(std::int32_t address, std::uint8_t expected, std::uint8_t found) {
        if (listed_.size() < kMaxListed)
            listed_.push_back({address, expected, found});
        ++total_;
    }

    const std::vector<ByteDifference>& Listed() const { return listed_; }
    std::int64_t Total() const { return total_; }
    bool Empty() const { return total_ == 0; }
    // Higher for the list filled later; 0 for one never filled.
    std::uint64_t Stamp() const { return stamp_; }
    // The listed difference at address, if any.
    const ByteDifference* At(std::int32_t address) const;
    // The first listed difference after (before) address, wrapping round.
    std::optional<std::int32_t> Next(std::int32_t address) const;
    std::optional<std::int32_t> Previous(std::int32_t address) const;

  private:
    std::vector<ByteDifference> listed_;
    std::int64_t total_ = 0;
    std::uint64_t stamp_ = 0;
    static inline std::uint64_t lastStamp_ = 0;
};

// Compares length bytes of expected and found into list.
void CompareBytes(const std::uint8_t* expected, const std::uint8_t* found, std::size_t length,
                  DifferenceList& list);

}  // namespace voltrix
