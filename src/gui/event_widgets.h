#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>

namespace voltrix::gui {

// A label that reports the operator's clicks and double clicks.
class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A read-only multi-line text box that reports double clicks.
class LogTextEdit : public QPlainTextEdit {
  public:
    explicit LogTextEdit(QWidget* parent = nullptr);
    std::function<void()> onDoubleClick;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Opens a combo box's list when its read-only text part is clicked, as a
// drop-down list does.
class PopupOnClick : public QObject {
  public:
    explicit PopupOnClick(QComboBox* combo);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QComboBox* combo_;
};

}  // namespace voltrix::gui
