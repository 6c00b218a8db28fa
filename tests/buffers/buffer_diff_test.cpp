#include "buffers/buffer_diff.h"

#include <gtest/gtest.h>

#include <vector>

namespace voltrix {
namespace {

TEST(BufferDiffTest, EveryDifferenceIsCountedAndTheFirstOnesListed) {
    const std::size_t size = DifferenceList::kMaxListed * 2 + 10;
    std::vector<std::uint8_t> expected(size, 0x00), found(size, 0x00);
    for (std::size_t i = 5; i < size; i += 2)
        found[i] = 0xFF;
    DifferenceList list;
    CompareBytes(expected.data(), found.data(), size, list);
    EXPECT_EQ(list.Total(), static_cast<std::int64_t>((size - 5 + 1) / 2));
    ASSERT_EQ(list.Listed().size(), DifferenceList::kMaxListed);
    EXPECT_EQ(list.Listed().front().address, 5);
    EXPECT_EQ(list.Listed().front().expected, 0x00);
    EXPECT_EQ(list.Listed().front().found, 0xFF);
    EXPECT_EQ(list.Listed()[1].address, 7);
}

TEST(BufferDiffTest, StepsGoToTheNeighbouringDifferenceAndWrapRound) {
    std::vector<std::uint8_t> a(64, 0), b(64, 0);
    for (int i : {3, 20, 40})
        b[static_cast<std::size_t>(i)] = 1;
    DifferenceList list;
    CompareBytes(a.data(), b.data(), a.size(), list);
    struct Case {
        const char* name;
        std::int32_t from;
        bool forward;
        std::int32_t to;
    };
    const Case cases[] = {
        {"next from the start", 0, true, 3},
        {"next from a difference", 3, true, 20},
        {"next between", 21, true, 40},
        {"next wraps", 40, true, 3},
        {"previous from a difference", 20, false, 3},
        {"previous wraps", 3, false, 40},
        {"previous between", 30, false, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.forward ? list.Next(c.from) : list.Previous(c.from), c.to) << c.name;
    EXPECT_NE(list.At(20), nullptr);
    EXPECT_EQ(list.At(21), nullptr);
    DifferenceList none;
    EXPECT_FALSE(none.Next(0).has_value());
}

TEST(BufferDiffTest, AListFilledLaterIsTheNewer) {
    DifferenceList first, second;
    first.Clear();
    second.Clear();
    EXPECT_GT(second.Stamp(), first.Stamp());
    first.Clear();
    EXPECT_GT(first.Stamp(), second.Stamp());
}

}  // namespace
}  // namespace voltrix
