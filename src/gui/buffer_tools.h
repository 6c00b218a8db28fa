#pragma once

#include <QList>
#include <QObject>
#include <QTextEdit>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/view_finder.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace voltrix {
class Program;
}

namespace voltrix::gui {

class ControlBinder;

// What the window adds around the hex view: the rows that fit below the
// page when the window is taller, the "Go to address" field and the find
// field. The page, the scroll bar and the dump file stay the model's.
class BufferTools : public QObject {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;

    BufferTools(Program& program, QPlainTextEdit* display, Forwarder forward);

    // The row of the two fields and their answer, for the view's frame.
    QWidget* ToolRow() const { return row_; }
    QLineEdit* GotoField() const { return goto_; }
    QLineEdit* FindField() const { return find_; }
    // Binds the view's text, with the rows that fit, and the match mark.
    void Bind(ControlBinder& binder);
    // Called when the view's size changes, to fill it anew.
    void SetRelayout(std::function<void()> relayout) { relayout_ = std::move(relayout); }

    // Shows the page that holds the typed address, its row marked.
    void GoTo(const std::string& text);
    // Shows the page of a code buffer address with its row marked and
    // the caret on its byte; false when it is past the buffer's end.
    bool ShowAddress(std::int32_t address);
    // The address the view was last taken to (go-to, a find, a difference).
    std::int32_t CurrentAddress() const { return finder_.CurrentAddress(); }
    // Shows the page of the next match of the typed bytes or text.
    void FindNext(const std::string& text);
    // How many lines of 16 bytes the view has room for.
    int RowsThatFit() const;
    // The answer beside the fields (a find's, a go-to's, a refused paste's).
    void Answer(const std::string& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using ViewKind = ViewFinder::ViewKind;
    ViewKind Kind() const;
    std::string ShownText(const std::string& pageText) const;
    void MarkMatch();
    // Edited bytes and differing bytes on the rows on screen.
    void AddByteMarks(QList<QTextEdit::ExtraSelection>& marks, const ViewKind& kind) const;

    Program& program_;
    QPlainTextEdit* display_;
    Forwarder forward_;
    std::function<void()> relayout_;
    QWidget* row_ = nullptr;
    QLineEdit* goto_ = nullptr;
    QLineEdit* find_ = nullptr;
    QLabel* answer_ = nullptr;

    ViewFinder finder_;
    int markedRevision_ = -1;
    std::optional<std::size_t> markedAt_;
    std::int64_t markedEdits_ = -1;
    std::uint64_t markedDifferences_ = 0;
};

}  // namespace voltrix::gui
