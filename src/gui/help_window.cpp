#include "gui/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace voltrix::gui {

namespace {

constexpr int kAnchorRole = Qt::UserRole;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      browser_(new QTextBrowser),
      sections_(new QListWidget),
      searchField_(new QLineEdit) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("VOLTRIX Help"));
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    sections_->setObjectName(QStringLiteral("HelpSections"));
    searchField_->setObjectName(QStringLiteral("HelpSearch"));
    searchField_->setPlaceholderText(QStringLiteral("Search for..."));
    searchField_->setClearButtonEnabled(true);

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QStringLiteral("&Search:")));
    sideLayout->addWidget(searchField_);
    sideLayout->addWidget(new QLabel(QStringLiteral("Contents:")));
    sideLayout->addWidget(sections_);
    qobject_cast<QLabel*>(sideLayout->itemAt(0)->widget())->setBuddy(searchField_);

    auto* splitter = new QSplitter;
    splitter->addWidget(side);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(820, 560);

    connect(searchField_, &QLineEdit::returnPressed, this,
            [this] { Search(searchField_->text()); });
    connect(sections_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { GoToSection(item->data(kAnchorRole).toString()); });
    connect(sections_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GoToSection(item->data(kAnchorRole).toString()); });
}

bool HelpWindow::Open(const QString& path) {
    if (path == path_)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    browser_->setSearchPaths({QFileInfo(path).absolutePath()});
    browser_->setHtml(QString::fromUtf8(file.readAll()));
    path_ = path;
    FillContents();
    return true;
}

void HelpWindow::FillContents() {
    sections_->clear();
    for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level < 1 || level > 3)
            continue;
        const QStringList anchors = b.charFormat().anchorNames().isEmpty()
                                        ? b.begin().fragment().charFormat().anchorNames()
                                        : b.charFormat().anchorNames();
        auto* item = new QListWidgetItem(QString(static_cast<qsizetype>(level - 1) * 3, ' ') +
                                         b.text().trimmed());
        item->setData(kAnchorRole, anchors.isEmpty() ? QString() : anchors.first());
        item->setData(Qt::UserRole + 1, b.position());
        sections_->addItem(item);
    }
}

void HelpWindow::GoToSection(const QString& anchor) {
    if (!anchor.isEmpty())
        browser_->scrollToAnchor(anchor);
}

void HelpWindow::ShowContents() {
    for (int i = 0; i < sections_->count(); ++i)
        sections_->item(i)->setHidden(false);
    browser_->moveCursor(QTextCursor::Start);
    browser_->scrollToAnchor(QStringLiteral("contents"));
    show();
    raise();
    activateWindow();
    sections_->setFocus();
}

void HelpWindow::ShowSearch() {
    show();
    raise();
    activateWindow();
    searchField_->setFocus();
    searchField_->selectAll();
}

void HelpWindow::Search(const QString& text) {
    const QString needle = text.trimmed();
    QTextDocument* doc = browser_->document();
    // A section holds a match when the match lies between its heading and
    // the next heading.
    for (int i = 0; i < sections_->count(); ++i) {
        QListWidgetItem* item = sections_->item(i);
        if (needle.isEmpty()) {
            item->setHidden(false);
            continue;
        }
        const int start = item->data(Qt::UserRole + 1).toInt();
        const int end = i + 1 < sections_->count()
                            ? sections_->item(i + 1)->data(Qt::UserRole + 1).toInt()
                            : doc->characterCount();
        const QTextCursor hit = doc->find(needle, start);
        item->setHidden(hit.isNull() || hit.selectionStart() >= end);
    }
    if (needle.isEmpty())
        return;
    QTextCursor from = browser_->textCursor();
    QTextCursor hit = doc->find(needle, from);
    if (hit.isNull())
        hit = doc->find(needle, 0);
    if (!hit.isNull())
        browser_->setTextCursor(hit);
}

}  // namespace voltrix::gui
