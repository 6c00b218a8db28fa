#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace voltrix {

class Program;

// The hex view's "Go to address" and find fields, as every window has
// them: which page to show, which bytes to mark, what to answer. The
// window shows the answer and marks the rows; the page turns through the
// model's scroll bar, as an operator event.
class ViewFinder {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;

    // What the view shows: a buffer page (code or data) or the device view.
    struct ViewKind {
        bool buffer = false;  // a buffer page, not the device view
        bool data = false;    // the data buffer's 128-byte pages
        int pageBytes = 256;
        int firstRowLine = 1;  // text line of the page's first row
    };

    ViewFinder(Program& program, Forwarder forward)
        : program_(program), forward_(std::move(forward)) {}

    ViewKind Kind() const;
    // Shows the page that holds the typed address, its row marked.
    void GoTo(const std::string& text);
    // The page of a code buffer address, its row marked; false when it is
    // past the buffer's end.
    bool ShowAddress(std::int32_t address);
    // Shows the page of the next match of the typed bytes or text.
    void FindNext(const std::string& text);

    // The answer to show beside the fields ("" for none).
    const std::string& Answer() const { return answer_; }
    // The address the view was last taken to (go-to, a find, a difference).
    std::int32_t CurrentAddress() const { return current_; }
    // The marked match while it is on the rows shown (rows of 16 from the
    // page's start), and how many bytes it spans.
    std::optional<std::size_t> MatchOnScreen(int rows) const;
    std::size_t MatchLength() const { return markLength_; }

  private:
    void TurnTo(int page);
    std::string HexAddress(std::size_t address) const;

    Program& program_;
    Forwarder forward_;
    std::string answer_;
    std::optional<std::size_t> lastMatch_;
    std::vector<std::uint8_t> lastPattern_;
    std::size_t markLength_ = 0;
    std::int32_t current_ = 0;
};

}  // namespace voltrix
