#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

#include "buffers/hex_spot.h"

class QPlainTextEdit;

namespace voltrix {
class BufferEditor;
}

namespace voltrix::gui {

using voltrix::ColumnOfSpot;
using voltrix::HexSpot;
using voltrix::SpotOfColumn;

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
