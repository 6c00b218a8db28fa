#include "buffers/code_edits.h"

#include <algorithm>
#include <utility>

#include "base/buffer_state.h"

namespace voltrix {

void CodeBufferRefilled(BufferState& s) {
    ++s.CodeBufferRefills;
    s.CodeBufferChangedBytes = 0;
}

void CodeBufferSaved(BufferState& s) {
    ++s.CodeBufferSaves;
    s.CodeBufferChangedBytes = 0;
}

std::int32_t CodeEdits::Length() const {
    return std::clamp<std::int32_t>(s_.CodeLength, 0,
                                    static_cast<std::int32_t>(s_.CodeBuffer.size()));
}

void CodeEdits::Follow() {
    if (seenRefill_ == s_.CodeBufferRefills && seenSave_ == s_.CodeBufferSaves)
        return;
    if (seenRefill_ != s_.CodeBufferRefills) {
        undo_.clear();
        redo_.clear();
    }
    seenRefill_ = s_.CodeBufferRefills;
    seenSave_ = s_.CodeBufferSaves;
    base_ = s_.CodeBuffer;
    s_.CodeBufferChangedBytes = 0;
}

void CodeEdits::Write(std::int32_t start, const std::vector<std::uint8_t>& bytes,
                      std::int32_t length) {
    std::uint8_t* buffer = s_.CodeBuffer.data();
    std::int64_t changed = s_.CodeBufferChangedBytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(start) + i;
        const bool was = buffer[at] != base_[at];
        buffer[at] = bytes[i];
        changed += (bytes[i] != base_[at]) - was;
    }
    s_.CodeBufferChangedBytes = changed;
    s_.CodeLength = length;
}

bool CodeEdits::Apply(Step step) {
    if (step.before == step.after && step.lengthBefore == step.lengthAfter)
        return false;
    Write(step.start, step.after, step.lengthAfter);
    undo_.push_back(std::move(step));
    redo_.clear();
    return true;
}

bool CodeEdits::SetByte(std::int32_t address, std::uint8_t value) {
    return Fill(address, address, value) == 1;
}

bool CodeEdits::TypeHexDigit(std::int32_t address, bool highHalf, int digit) {
    if (address < 0 || address >= Length() || digit < 0 || digit > 15)
        return false;
    Follow();
    const std::uint8_t old = s_.CodeBuffer[static_cast<std::size_t>(address)];
    const std::uint8_t value = highHalf ? static_cast<std::uint8_t>((old & 0x0F) | (digit << 4))
                                        : static_cast<std::uint8_t>((old & 0xF0) | digit);
    if (!highHalf && !undo_.empty() && redo_.empty() && undo_.back().highDigitTyped &&
        undo_.back().start == address && undo_.back().after.size() == 1) {
        Step& joined = undo_.back();
        joined.highDigitTyped = false;
        joined.after[0] = value;
        Write(address, joined.after, s_.CodeLength);
        return true;
    }
    if (!SetByte(address, value))
        return false;
    undo_.back().highDigitTyped = highHalf;
    return true;
}

std::int32_t CodeEdits::Fill(std::int32_t start, std::int32_t end, std::uint8_t value) {
    Follow();
    if (start < 0 || end < start || end >= Length())
        return 0;
    Step step;
    step.start = start;
    step.lengthBefore = step.lengthAfter = s_.CodeLength;
    const auto first = s_.CodeBuffer.begin() + start;
    step.before.assign(first, first + (end - start + 1));
    step.after.assign(step.before.size(), value);
    const auto changed = static_cast<std::int32_t>(
        step.before.size() -
        static_cast<std::size_t>(std::count(step.before.begin(), step.before.end(), value)));
    if (changed == 0)
        return 0;
    Apply(std::move(step));
    return changed;
}

std::int32_t CodeEdits::Overwrite(std::int32_t start, const std::vector<std::uint8_t>& bytes) {
    Follow();
    if (start < 0 || start >= Length() || bytes.empty())
        return 0;
    const auto count =
        std::min<std::int32_t>(Length() - start, static_cast<std::int32_t>(bytes.size()));
    Step step;
    step.start = start;
    step.lengthBefore = step.lengthAfter = s_.CodeLength;
    const auto first = s_.CodeBuffer.begin() + start;
    step.before.assign(first, first + count);
    step.after.assign(bytes.begin(), bytes.begin() + count);
    if (step.before != step.after)
        Apply(std::move(step));
    return count;
}

bool CodeEdits::Replace(const std::uint8_t* bytes, std::int32_t length) {
    Follow();
    if (length <= 0 || length > static_cast<std::int32_t>(s_.CodeBuffer.size()))
        return false;
    Step step;
    step.start = 0;
    step.lengthBefore = s_.CodeLength;
    step.lengthAfter = length;
    step.before.assign(s_.CodeBuffer.begin(), s_.CodeBuffer.begin() + length);
    step.after.assign(bytes, bytes + length);
    return Apply(std::move(step));
}

bool CodeEdits::CanUndo() {
    Follow();
    return !undo_.empty();
}

bool CodeEdits::CanRedo() {
    Follow();
    return !redo_.empty();
}

bool CodeEdits::Undo() {
    return MoveStep(undo_, redo_, false);
}

bool CodeEdits::Redo() {
    return MoveStep(redo_, undo_, true);
}

bool CodeEdits::MoveStep(std::vector<Step>& from, std::vector<Step>& to, bool forward) {
    Follow();
    if (from.empty())
        return false;
    Step step = std::move(from.back());
    from.pop_back();
    Write(step.start, forward ? step.after : step.before,
          forward ? step.lengthAfter : step.lengthBefore);
    step.highDigitTyped = false;
    to.push_back(std::move(step));
    return true;
}

std::int64_t CodeEdits::ChangedBytes() {
    Follow();
    return s_.CodeBufferChangedBytes;
}

bool CodeEdits::Edited(std::int32_t address) {
    Follow();
    const auto at = static_cast<std::size_t>(address);
    return address >= 0 && at < base_.size() && s_.CodeBuffer[at] != base_[at];
}

}  // namespace voltrix
