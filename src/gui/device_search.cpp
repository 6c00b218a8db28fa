#include "gui/device_search.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <algorithm>
#include <string>

#include "front/name_match.h"

namespace voltrix::gui {

DeviceSearch::DeviceSearch(QComboBox* list, std::function<void(int)> choose)
    : QObject(list), list_(list), choose_(std::move(choose)) {
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("DeviceSearch"));
    field_->setPlaceholderText(QStringLiteral("Search devices"));
    field_->setToolTip(
        QStringLiteral("Type part of a name, such as 27C256, 29F or 24C; Enter selects the first"));
    field_->setClearButtonEnabled(true);
    field_->setAcceptDrops(false);
    names_ = new QStringListModel(this);
    completer_ = new QCompleter(names_, this);
    completer_->setObjectName(QStringLiteral("DeviceSearchCompleter"));
    // The field's text does the filtering; the drop-down shows what it kept.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(12);
    completer_->setWidget(field_);
    completer_->popup()->setObjectName(QStringLiteral("DeviceSearchPopup"));

    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) { Filter(text); });
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& name) { Choose(name); });
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (completer_->popup()->isVisible() || matches_.empty())
            return;
        completer_->popup()->hide();
        choose_(matches_.front());
    });
}

void DeviceSearch::Filter(const QString& text) {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(list_->count()));
    for (int i = 0; i < list_->count(); ++i)
        entries.push_back(list_->itemText(i).toStdString());
    matches_ = EntriesHolding(entries, text.toStdString());
    // The list's names are padded for its column; the drop-down shows them
    // as they read.
    QStringList shown;
    for (int row : matches_)
        shown << list_->itemText(row).trimmed();
    names_->setStringList(shown);
    // The list's own drop-down keeps the same rows; its indices stay the
    // model's, since rows are hidden, not removed.
    if (auto* view = qobject_cast<QListView*>(list_->view())) {
        std::size_t next = 0;
        for (int i = 0; i < list_->count(); ++i) {
            const bool kept = next < matches_.size() && matches_[next] == i;
            if (kept)
                ++next;
            view->setRowHidden(i, !kept);
        }
    }
    if (text.trimmed().isEmpty() || matches_.empty()) {
        completer_->popup()->hide();
        return;
    }
    // As wide as its longest name, so none is cut short.
    QAbstractItemView* popup = completer_->popup();
    const int width =
        std::max(field_->width(), popup->sizeHintForColumn(0) + 2 * popup->frameWidth() + 24);
    completer_->complete(QRect(0, 0, width, field_->height()));
}

void DeviceSearch::Choose(const QString& name) {
    for (int row : matches_)
        if (list_->itemText(row).trimmed() == name) {
            choose_(row);
            return;
        }
}

}  // namespace voltrix::gui
