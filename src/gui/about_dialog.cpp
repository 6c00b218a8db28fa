#include "gui/about_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "gui/event_widgets.h"

namespace voltrix::gui {

AboutDialog::AboutDialog(AboutForm& form, Forwarder forward, QWidget* parent)
    : QDialog(parent), form_(form), forward_(std::move(forward)) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);

    auto label = [this](Label& model) {
        auto* l = new ClickLabel;
        l->setObjectName(QString::fromStdString(model.Name));
        l->setWordWrap(true);
        binder_.Bind(l, model);
        return l;
    };
    auto button = [this](CommandButton& model) {
        auto* b = new QPushButton;
        b->setObjectName(QString::fromStdString(model.Name));
        connect(b, &QPushButton::clicked, this, [this, &model] {
            forward_([&model] { model.PerformClick(); });
            RefreshFromModel();
        });
        binder_.Bind(b, model);
        return b;
    };

    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    ClickLabel* title = label(form.lblTitle);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    ClickLabel* version = label(form.lblVersion);
    ClickLabel* description = label(form.lblDescription);
    ClickLabel* notice = label(form.lblNotice);
    ClickLabel* disclaimer = label(form.lblDisclaimer);
    QPushButton* ok = button(form.cmdOK);
    ok->setDefault(true);
    QPushButton* sysInfo = button(form.cmdSysInfo);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(description);
    text->addWidget(notice);
    text->addStretch(1);
    auto* head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    head->addLayout(text, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    auto* foot = new QHBoxLayout;
    foot->addWidget(disclaimer, 1);
    foot->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head, 1);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addLayout(foot);
    setMinimumWidth(520);
    RefreshFromModel();
}

void AboutDialog::RefreshFromModel() {
    setWindowTitle(QString::fromStdString(form_.Caption));
    binder_.Refresh();
    if (!form_.Visible && isVisible())
        done(QDialog::Accepted);
}

void AboutDialog::reject() {
    // Closing the window unloads the form, as OK does.
    form_.Visible = false;
    QDialog::reject();
}

}  // namespace voltrix::gui
