#include "gui/fill_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace voltrix::gui {

bool RunFillDialog(QWidget* owner, FillAnswer& answer) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("FillDialog"));
    dialog.setWindowTitle(QStringLiteral("Fill"));
    auto* form = new QFormLayout(&dialog);
    auto field = [&](const char* name, const std::string& text) {
        auto* edit = new QLineEdit(QString::fromStdString(text));
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    QLineEdit* start = field("FillStart", answer.start);
    QLineEdit* end = field("FillEnd", answer.end);
    QLineEdit* value = field("FillValue", answer.value);
    form->addRow(QStringLiteral("&Start address (hex):"), start);
    form->addRow(QStringLiteral("&End address (hex):"), end);
    form->addRow(QStringLiteral("&Value (hex):"), value);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer.start = start->text().toStdString();
    answer.end = end->text().toStdString();
    answer.value = value->text().toStdString();
    return true;
}

}  // namespace voltrix::gui
