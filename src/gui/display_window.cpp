#include "gui/display_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

#include "app/main_form.h"
#include "gui/event_widgets.h"
#include "gui/fonts.h"

namespace voltrix::gui {

DisplayWindow::DisplayWindow(Display1Form& form, Forwarder forward)
    : QWidget(nullptr, Qt::Window), form_(form), forward_(std::move(forward)) {
    setObjectName(QStringLiteral("frmDisplay1"));
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* frame = new QGroupBox;
    frame->setObjectName(QString::fromStdString(form.Frame1.Name));
    auto* text = new LogTextEdit;
    text->setObjectName(QString::fromStdString(form.BufferDisplay.Name));
    text->setFont(FixedPitchFont(QString::fromStdString(form.BufferDisplay.FontName)));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics m(text->font());
    text->setMinimumSize(m.horizontalAdvance(QString(64, 'W')) + 12, m.lineSpacing() * 18 + 12);
    auto* scroll = new QScrollBar(Qt::Vertical);
    scroll->setObjectName(QString::fromStdString(form.VScroll1.Name));
    connect(scroll, &QScrollBar::valueChanged, this,
            [this](int value) { forward_([this, value] { form_.VScroll1.SetValue(value); }); });
    auto* frameLayout = new QGridLayout(frame);
    frameLayout->addWidget(text, 0, 0);
    frameLayout->addWidget(scroll, 0, 1);

    auto* buttons = new QHBoxLayout;
    for (CommandButton& model : form.Commands) {
        auto* b = new QPushButton;
        b->setObjectName(QString::fromStdString(model.Name));
        connect(b, &QPushButton::clicked, this,
                [this, &model] { forward_([&model] { model.PerformClick(); }); });
        buttons->addWidget(b);
        binder_.Bind(b, model);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0);
    layout->addLayout(buttons, 1, 0);

    binder_.Bind(frame, form.Frame1);
    binder_.Bind(text, form.BufferDisplay);
    binder_.Bind(scroll, form.VScroll1);
}

void DisplayWindow::RefreshFromModel() {
    setWindowTitle(QString::fromStdString(form_.Caption));
    binder_.Refresh();
    const bool shown = form_.Loaded && form_.Visible;
    if (shown && !isVisible()) {
        show();
        raise();
    } else if (!shown && isVisible()) {
        hide();
    }
}

void DisplayWindow::closeEvent(QCloseEvent* event) {
    // The operator closing the window unloads the form.
    form_.Visible = false;
    form_.Loaded = false;
    event->accept();
}

}  // namespace voltrix::gui
