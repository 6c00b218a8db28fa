#include "gui/event_widgets.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace voltrix::gui {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        onClick();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

LogTextEdit::LogTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Read-only still shows where the caret is, so the end stays in view.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void LogTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

PopupOnClick::PopupOnClick(QComboBox* combo) : QObject(combo), combo_(combo) {
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool PopupOnClick::eventFilter(QObject* watched, QEvent* event) {
    if (!combo_->isEnabled())
        return QObject::eventFilter(watched, event);
    // The list opens when the click is complete: a popup opened on the press
    // takes that press's release as a click outside itself and closes again.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && widget &&
                widget->rect().contains(mouse->position().toPoint()))
                combo_->showPopup();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace voltrix::gui
