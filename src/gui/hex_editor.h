#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

    // How a refused paste is explained to the operator.
    void SetTell(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }

    // The spot under the caret, if it stands on a byte of a page line.
    std::optional<HexSpot> CaretSpot() const;
    // Puts the caret on a spot, when its line is on screen.
    bool PlaceCaret(const HexSpot& spot);
    // The bytes the selection covers (the byte under the caret when nothing
    // is selected), from first to last address, as the page shows them:
    // the code or data buffer or the chip's page.
    std::vector<std::uint8_t> SelectedBytes() const;
    // Edit > Copy: the selected bytes to the clipboard, as hex text ("CA FE
    // 00", sixteen to a line) and as raw bytes.
    bool Copy();
    // Edit > Paste at the caret (or the selection's first byte): raw bytes
    // as they were copied; text over the hex columns as hex bytes, over the
    // text column as its characters. Only the code buffer's pages take it.
    bool Paste();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Type(const QString& text);
    // The first byte of the selection, or the caret's.
    std::optional<HexSpot> StartSpot() const;
    void Tell(const std::string& text) const;

    QPlainTextEdit* display_;
    BufferEditor& editor_;
    Forwarder forward_;
    std::function<bool()> busy_;
    std::function<void(const std::string&)> tell_;
};

}  // namespace voltrix::gui
