#include "gui/hex_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/hex_clipboard.h"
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
    // The view's own context menu copies and pastes bytes, as Edit does.
    display_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(display_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(display_);
        menu.setObjectName(QStringLiteral("BufferDisplayMenu"));
        QAction* copy = menu.addAction(QStringLiteral("&Copy"), this, [this] { Copy(); });
        copy->setEnabled(!busy_() && !SelectedBytes().empty());
        QAction* paste = menu.addAction(QStringLiteral("&Paste"), this, [this] { Paste(); });
        paste->setEnabled(!busy_() && editor_.CodePageShown());
        menu.exec(display_->viewport()->mapToGlobal(at));
    });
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

namespace {

// The spot at a document position, if it stands on a byte of a page line.
std::optional<HexSpot> SpotAt(const QTextDocument* document, int position) {
    const QTextBlock block = document->findBlock(position);
    const std::optional<std::int32_t> line = LineAddress(block.text());
    if (!line)
        return std::nullopt;
    return SpotOfColumn(*line, position - block.position());
}

// The byte a spot stands on, as its two hex digits on the page show it.
std::optional<std::uint8_t> ShownByte(const QTextDocument* document, std::int32_t address) {
    const std::int32_t lineAddress = address - address % kLineBytes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (LineAddress(block.text()) != lineAddress)
            continue;
        const QByteArray text = block.text().toLatin1();
        return ByteOnPageLine(text.constData(), static_cast<std::size_t>(text.size()), address);
    }
    return std::nullopt;
}

}  // namespace

std::optional<HexSpot> HexEditor::StartSpot() const {
    const QTextCursor cursor = display_->textCursor();
    if (!cursor.hasSelection())
        return CaretSpot();
    for (int at = cursor.selectionStart(); at < cursor.selectionEnd(); ++at)
        if (const std::optional<HexSpot> spot = SpotAt(display_->document(), at))
            return spot;
    return std::nullopt;
}

std::vector<std::uint8_t> HexEditor::SelectedBytes() const {
    const QTextCursor cursor = display_->textCursor();
    const QTextDocument* document = display_->document();
    std::optional<HexSpot> first = StartSpot();
    std::optional<HexSpot> last = first;
    if (cursor.hasSelection())
        for (int at = cursor.selectionEnd() - 1; at >= cursor.selectionStart(); --at)
            if ((last = SpotAt(document, at)))
                break;
    std::vector<std::uint8_t> bytes;
    if (!first || !last)
        return bytes;
    // A selection that runs from a line's text column back into the hex
    // of the next line still covers the addresses between its ends.
    const std::int32_t from = std::min(first->address, last->address);
    const std::int32_t to = std::max(first->address, last->address);
    for (std::int32_t address = from; address <= to; ++address) {
        const std::optional<std::uint8_t> byte = ShownByte(document, address);
        if (!byte)
            break;
        bytes.push_back(*byte);
    }
    return bytes;
}

bool HexEditor::Copy() {
    const std::vector<std::uint8_t> bytes = SelectedBytes();
    if (bytes.empty())
        return false;
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdString(HexClipboardText(bytes)));
    mime->setData(QString::fromLatin1(kBytesClipboardType),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
    QApplication::clipboard()->setMimeData(mime);
    return true;
}

void HexEditor::Tell(const std::string& text) const {
    if (tell_)
        tell_(text);
}

bool HexEditor::Paste() {
    if (busy_())
        return false;
    ClipboardContent clipboard;
    if (const QMimeData* mime = QApplication::clipboard()->mimeData()) {
        if (mime->hasFormat(QString::fromLatin1(kBytesClipboardType))) {
            const QByteArray raw = mime->data(QString::fromLatin1(kBytesClipboardType));
            clipboard.raw.emplace(raw.begin(), raw.end());
        } else if (mime->hasText()) {
            clipboard.text = mime->text().toStdString();
        }
    }
    const std::optional<HexSpot> spot = StartSpot();
    const std::optional<HexSpot> next =
        PasteAtSpot(editor_, spot, clipboard, forward_, [this](const std::string& t) { Tell(t); });
    if (!next)
        return false;
    // The caret goes after the last byte pasted, when it is on screen.
    if (!PlaceCaret(*next))
        PlaceCaret(*spot);
    return true;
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
    if (key->matches(QKeySequence::Copy) && Copy())
        return true;
    if (key->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::NoModifier || key->text().isEmpty())
        return QObject::eventFilter(watched, event);
    if (Type(key->text()))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace voltrix::gui
