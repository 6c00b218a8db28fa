#include "gui/hex_editor.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/hex_typing.h"
#include "buffers/buffer_editor.h"

namespace voltrix::gui {

namespace {

constexpr int kLineBytes = 16;

std::optional<std::int32_t> LineAddress(const QString& line) {
    const QByteArray text = line.toLatin1();
    return PageLineAddress(text.constData(), static_cast<std::size_t>(text.size()));
}

}  // namespace

HexEditor::HexEditor(QPlainTextEdit* display, BufferEditor& editor, Forwarder forward,
                     std::function<bool()> busy)
    : QObject(display),
      display_(display),
      editor_(editor),
      forward_(std::move(forward)),
      busy_(std::move(busy)) {
    display_->installEventFilter(this);
}

std::optional<HexSpot> HexEditor::CaretSpot() const {
    const QTextCursor cursor = display_->textCursor();
    const std::optional<std::int32_t> line = LineAddress(cursor.block().text());
    if (!line)
        return std::nullopt;
    return SpotOfColumn(*line, cursor.positionInBlock());
}

bool HexEditor::PlaceCaret(const HexSpot& spot) {
    const std::int32_t lineAddress = spot.address - spot.address % kLineBytes;
    for (QTextBlock block = display_->document()->begin(); block.isValid(); block = block.next()) {
        if (LineAddress(block.text()) != lineAddress)
            continue;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + ColumnOfSpot(spot));
        display_->setTextCursor(cursor);
        return true;
    }
    return false;
}

bool HexEditor::Type(const QString& text) {
    const std::optional<HexSpot> spot = CaretSpot();
    if (!spot || text.size() != 1 || !editor_.CodePageShown())
        return false;
    const std::optional<HexSpot> next =
        TypeAtSpot(editor_, *spot, text.front().unicode(), forward_);
    if (!next)
        return false;
    // The page was drawn anew; the caret goes on to the next place, or
    // stays where it was at the end of what is on screen.
    if (!PlaceCaret(*next))
        PlaceCaret(*spot);
    return true;
}

bool HexEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != display_ || event->type() != QEvent::KeyPress || busy_())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::NoModifier || key->text().isEmpty())
        return QObject::eventFilter(watched, event);
    if (Type(key->text()))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace voltrix::gui
