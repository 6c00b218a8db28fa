#include "gui/buffer_tools.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextEdit>

#include <algorithm>

#include "app/program.h"
#include "base/buffer_state.h"
#include "base/number_text.h"
#include "buffers/buffer_editor.h"
#include "buffers/buffer_search.h"
#include "buffers/hex_line.h"
#include "buffers/hex_view.h"
#include "gui/control_binder.h"
#include "gui/hex_editor.h"

namespace voltrix::gui {

namespace {

constexpr int kPageRows = 16;  // a code page: 256 bytes in rows of 16

// The page line's address column: six upper-case hex digits.
std::string AddressColumn(std::int32_t address) {
    return HexText(static_cast<std::uint32_t>(address) & 0xFFFFFFu, 6);
}

}  // namespace

BufferTools::BufferTools(Program& program, QPlainTextEdit* display, Forwarder forward)
    : program_(program),
      display_(display),
      forward_(forward),
      finder_(program, std::move(forward)) {
    row_ = new QWidget;
    row_->setObjectName(QStringLiteral("BufferTools"));
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 0, 0, 0);
    goto_ = new QLineEdit;
    goto_->setObjectName(QStringLiteral("GotoAddress"));
    goto_->setPlaceholderText(QStringLiteral("Go to address"));
    goto_->setToolTip(QStringLiteral("Go to address (Ctrl+G): a hex address such as F0000"));
    goto_->setClearButtonEnabled(true);
    goto_->setMaximumWidth(140);
    find_ = new QLineEdit;
    find_->setObjectName(QStringLiteral("FindText"));
    find_->setPlaceholderText(QStringLiteral("Find hex bytes or text"));
    find_->setToolTip(
        QStringLiteral("Find (Ctrl+F): hex bytes such as CA FE 00, or text; Enter finds the next"));
    find_->setClearButtonEnabled(true);
    answer_ = new QLabel;
    answer_->setObjectName(QStringLiteral("FindAnswer"));
    layout->addWidget(goto_);
    layout->addWidget(find_, 1);
    layout->addWidget(answer_, 1);
    for (QLineEdit* field : {goto_, find_})
        field->setAcceptDrops(false);

    connect(goto_, &QLineEdit::returnPressed, this, [this] { GoTo(goto_->text().toStdString()); });
    connect(find_, &QLineEdit::returnPressed, this,
            [this] { FindNext(find_->text().toStdString()); });

    // The page fills the view from its top; the rows below it follow the
    // view's height, so the view never scrolls on its own.
    display_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    display_->viewport()->installEventFilter(this);
}

bool BufferTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == display_->viewport() && event->type() == QEvent::Resize && relayout_)
        relayout_();
    return QObject::eventFilter(watched, event);
}

int BufferTools::RowsThatFit() const {
    const int spacing = std::max(1, QFontMetrics(display_->font()).lineSpacing());
    const int height = display_->viewport()->height() -
                       2 * static_cast<int>(display_->document()->documentMargin());
    // The page text starts with an empty line.
    return std::max(0, height / spacing - 1);
}

BufferTools::ViewKind BufferTools::Kind() const {
    return finder_.Kind();
}

std::string BufferTools::ShownText(const std::string& pageText) const {
    const ViewKind kind = Kind();
    if (!kind.buffer || kind.data)
        return pageText;
    // Only a code page of the scroll position grows; the waiting text of a
    // file load and anything else is shown as it is.
    const ScrollBar& scroll = program_.form.VScroll1;
    const std::int32_t pageStart = scroll.Value() * 256;
    const std::size_t pageChars = kPageRows * (2 + 62);
    if (pageText.size() != pageChars || pageText.compare(2, 6, AddressColumn(pageStart)) != 0)
        return pageText;
    const int extra = RowsThatFit() - kPageRows;
    if (extra <= 0)
        return pageText;
    return pageText +
           CodeRowsText(program_.buffers, pageStart + 256, extra, (scroll.Max + 1) * 256);
}

void BufferTools::Bind(ControlBinder& binder) {
    binder.Bind(display_, program_.form.BufferDisplay,
                [this](const std::string& page) { return ShownText(page); });
    binder.Add([this] { MarkMatch(); });
}

// Marks the rows of the last match while they are on screen.
void BufferTools::MarkMatch() {
    const ViewKind kind = Kind();
    const int rows = display_->document()->blockCount() - kind.firstRowLine;
    const std::optional<std::size_t> at = finder_.MatchOnScreen(rows);
    // A new text drops the marks with it; they are set again.
    const int revision = display_->document()->revision();
    BufferEditor& editor = program_.editor;
    const std::int64_t edits = editor.Edits().ChangedBytes();
    const std::uint64_t differences = editor.ShownDifferences().Stamp() * 1000003u +
                                      static_cast<std::uint64_t>(editor.ShownDifferences().Total());
    if (at == markedAt_ && revision == markedRevision_ && edits == markedEdits_ &&
        differences == markedDifferences_)
        return;
    markedAt_ = at;
    markedRevision_ = revision;
    markedEdits_ = edits;
    markedDifferences_ = differences;
    QList<QTextEdit::ExtraSelection> marks;
    if (at) {
        const std::size_t first =
            static_cast<std::size_t>(program_.form.VScroll1.Value()) * kind.pageBytes;
        const int firstRow = kind.firstRowLine + static_cast<int>((*at - first) / 16);
        const int lastRow =
            kind.firstRowLine +
            static_cast<int>((*at + std::max<std::size_t>(finder_.MatchLength(), 1) - 1 - first) /
                             16);
        for (int row = firstRow; row <= lastRow; ++row) {
            const QTextBlock block = display_->document()->findBlockByNumber(row);
            if (!block.isValid())
                break;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(block);
            mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            mark.format.setBackground(display_->palette().color(QPalette::Highlight));
            mark.format.setForeground(display_->palette().color(QPalette::HighlightedText));
            marks << mark;
        }
    }
    if (kind.buffer && !kind.data)
        AddByteMarks(marks, kind);
    display_->setExtraSelections(marks);
}

void BufferTools::AddByteMarks(QList<QTextEdit::ExtraSelection>& marks,
                               const ViewKind& kind) const {
    BufferEditor& editor = program_.editor;
    const bool anyEdits = editor.Edits().ChangedBytes() > 0;
    const bool anyDifferences = !editor.ShownDifferences().Empty();
    if (!anyEdits && !anyDifferences)
        return;
    const ByteLane lane = program_.bufferHandlers.Lane();
    // Edited bytes amber, bytes that differ from the chip red: both stay
    // readable, and a byte both edited and different shows red.
    QTextCharFormat edited;
    edited.setBackground(QColor(0xFF, 0xD8, 0x80));
    edited.setForeground(Qt::black);
    QTextCharFormat differs;
    differs.setBackground(QColor(0xC0, 0x10, 0x10));
    differs.setForeground(Qt::white);
    const QTextDocument* document = display_->document();
    for (int row = kind.firstRowLine; row < document->blockCount(); ++row) {
        const QTextBlock block = document->findBlockByNumber(row);
        const QString text = block.text();
        bool ok = false;
        const std::int32_t lineAddress = text.left(6).toInt(&ok, 16);
        if (!ok || text.size() < 62)
            continue;
        for (int i = 0; i < 16; ++i) {
            const std::int32_t address = lineAddress + i;
            const QTextCharFormat* format = nullptr;
            if (anyDifferences && editor.DifferenceAt(address, lane))
                format = &differs;
            else if (anyEdits && editor.Edits().Edited(address))
                format = &edited;
            if (!format)
                continue;
            for (const HexSpot::Part part : {HexSpot::High, HexSpot::Text}) {
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(block);
                const int column = ColumnOfSpot({address, part});
                mark.cursor.setPosition(block.position() + column);
                mark.cursor.setPosition(block.position() + column + (part == HexSpot::Text ? 1 : 2),
                                        QTextCursor::KeepAnchor);
                mark.format = *format;
                marks << mark;
            }
        }
    }
}

void BufferTools::Answer(const std::string& text) {
    answer_->setText(QString::fromStdString(text));
}

void BufferTools::GoTo(const std::string& text) {
    finder_.GoTo(text);
    Answer(finder_.Answer());
    MarkMatch();
}

bool BufferTools::ShowAddress(std::int32_t address) {
    if (!finder_.ShowAddress(address))
        return false;
    Answer(finder_.Answer());
    MarkMatch();
    return true;
}

void BufferTools::FindNext(const std::string& text) {
    finder_.FindNext(text);
    Answer(finder_.Answer());
    MarkMatch();
}

}  // namespace voltrix::gui
