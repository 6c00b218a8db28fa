#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QPlainTextEdit;

namespace voltrix {
class BufferEditor;
}

namespace voltrix::gui {

// Where the caret stands on a page line: a byte, and in it the high or low
// hex digit, or the byte's character in the text column.
struct HexSpot {
    std::int32_t address = 0;
    enum Part { High, Low, Text } part = High;
};

// The spot a caret column of a page line stands on; none for the address,
// the bars and the blanks between the groups. A page line is the address
// column, "| ", four groups of four bytes with a blank after each, "| " and
// sixteen characters.
std::optional<HexSpot> SpotOfColumn(std::int32_t lineAddress, int column);
// The caret column of a spot on its line.
int ColumnOfSpot(const HexSpot& spot);

// Typing over the code buffer's hex page: hex digits over the hex columns,
// characters over the text column. The page stays the model's; each key
// becomes one edit of the code buffer, and the caret moves on to the next
// digit or character as a hex editor's does.
class HexEditor : public QObject {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;

    HexEditor(QPlainTextEdit* display, BufferEditor& editor, Forwarder forward,
              std::function<bool()> busy);

    // The spot under the caret, if it stands on a byte of a page line.
    std::optional<HexSpot> CaretSpot() const;
    // Puts the caret on a spot, when its line is on screen.
    bool PlaceCaret(const HexSpot& spot);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Type(const QString& text);

    QPlainTextEdit* display_;
    BufferEditor& editor_;
    Forwarder forward_;
    std::function<bool()> busy_;
};

}  // namespace voltrix::gui
