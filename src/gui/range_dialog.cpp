/*
 * Builds a modal form on the stack, runs it to completion and hands the result back through the
 * caller's answer. The address texts are copied exactly as typed, with no parsing or range check,
 * so whoever receives them has to interpret them.
 */
#include "gui/range_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace voltrix::gui {

// answer is both input and output: its texts fill the fields, and it is written only after
// acceptance, so a cancelled dialog leaves it untouched.
bool RunRangeDialog(QWidget* owner, RangeAnswer& answer) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("RangeDialog"));
    dialog.setWindowTitle(QStringLiteral("Range"));
    auto* form = new QFormLayout(&dialog);
    // The edits start without a parent; addRow() hands them to the dialog, which deletes them with
    // itself.
    auto field = [&](const char* name, const std::string& text) {
        auto* edit = new QLineEdit(QString::fromStdString(text));
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    QLineEdit* start = field("RangeStart", answer.start);
    QLineEdit* end = field("RangeEnd", answer.end);
    form->addRow(
        new QLabel(QStringLiteral("Read, Blank Chk, Verify and Program keep to these addresses\n"
                                  "until the range is cleared or another device is chosen.\n"
                                  "Numbers as 256, 0x100 or 100h.")));
    form->addRow(QStringLiteral("&Start address:"), start);
    form->addRow(QStringLiteral("&End address (included):"), end);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A button with ResetRole triggers neither accepted nor rejected, so it needs its own
    // connection below to close the dialog.
    QPushButton* whole =
        buttons->addButton(QStringLiteral("&Whole Device"), QDialogButtonBox::ResetRole);
    whole->setObjectName(QStringLiteral("RangeWholeDevice"));
    form->addRow(buttons);
    bool wholeDevice = false;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(whole, &QPushButton::clicked, &dialog, [&] {
        wholeDevice = true;
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer.start = start->text().toStdString();
    answer.end = end->text().toStdString();
    answer.wholeDevice = wholeDevice;
    return true;
}

}  // namespace voltrix::gui
