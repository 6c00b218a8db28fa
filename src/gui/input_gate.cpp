#include "gui/input_gate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>

namespace voltrix::gui {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputGate::InputGate() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

InputGate::~InputGate() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void InputGate::EndCommand() {
    if (commands_ == 1 && repainted_) {
        // Deliver what queued up while the command ran; the filter eats it.
        QCoreApplication::processEvents();
        repainted_ = false;
    }
    --commands_;
}

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
    if (!Blocking() || !IsUserInput(event->type()))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (stop_)
            stop_();
        return true;
    }
    // The window hands mouse and key events on to the widget under the
    // pointer or with the focus, where they are judged; only the Stop
    // button takes them.
    const bool toWindow = qobject_cast<QWindow*>(watched) != nullptr &&
                          event->type() != QEvent::Shortcut &&
                          event->type() != QEvent::ShortcutOverride;
    if (toWindow || (stopWidget_ && watched == stopWidget_))
        return QObject::eventFilter(watched, event);
    return true;
}

}  // namespace voltrix::gui
