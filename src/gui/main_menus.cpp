// The menu bar and the toolbar of the main window.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <map>
#include <vector>

#include "app/menu_keys.h"
#include "app/menu_tree.h"
#include "app/program.h"
#include "gui/buffer_tools.h"
#include "gui/hex_editor.h"
#include "gui/main_window.h"

namespace voltrix::gui {

void MainWindow::BuildMenus() {
    // Qt menus that hold only separators collapse; keep the tree as drawn.
    std::function<void(QMenu*, const std::vector<MenuLine>&)> fill;
    fill = [&](QMenu* menu, const std::vector<MenuLine>& lines) {
        for (const MenuLine& line : lines) {
            if (!line.item) {
                menu->addSeparator();
                continue;
            }
            MenuItem* item = line.item;
            if (!line.children.empty()) {
                QMenu* sub = menu->addMenu(QString::fromStdString(item->Caption));
                sub->setObjectName(QString::fromStdString(item->Name));
                sub->menuAction()->setObjectName(QString::fromStdString(item->Name));
                sub->setSeparatorsCollapsible(false);
                binder_.Bind(sub, *item);
                // Opening a menu is its click, as the Setup menu relies on.
                connect(sub, &QMenu::aboutToShow, this,
                        [this, item] { Forward([item] { item->PerformClick(); }); });
                fill(sub, line.children);
                continue;
            }
            QAction* action = menu->addAction(QString::fromStdString(item->Caption));
            action->setObjectName(QString::fromStdString(item->Name));
            binder_.Bind(action, *item);
            connect(action, &QAction::triggered, this,
                    [this, item] { Forward([item] { item->PerformClick(); }); });
        }
    };
    for (const MenuLine& top : MainMenuTree(program_.form)) {
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(top.item->Caption));
        menu->setObjectName(QString::fromStdString(top.item->Name));
        menu->menuAction()->setObjectName(QString::fromStdString(top.item->Name));
        menu->setSeparatorsCollapsible(false);
        binder_.Bind(menu, *top.item);
        MenuItem* item = top.item;
        connect(menu, &QMenu::aboutToShow, this,
                [this, item] { Forward([item] { item->PerformClick(); }); });
        fill(menu, top.children);
        if (item == &program_.form.mnuFile)
            BuildRecentFilesMenu(menu);
    }
    BuildClipboardEntries();
    // The window's own dialog and the view's stepping answer these entries.
    const std::pair<const char*, std::function<void()>> own[] = {
        {"mnuEditFill", [this] { AskFill(); }},
        {"mnuToolsRange", [this] { AskRange(); }},
        {"mnuToolsNextDifference", [this] { StepDifference(true); }},
        {"mnuToolsPreviousDifference", [this] { StepDifference(false); }},
    };
    for (const auto& [name, run] : own)
        if (QAction* action = findChild<QAction*>(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, run);
}

// Edit > Copy and Paste, after Redo: the hex view's clipboard. While a
// field or the log has the focus, its own Ctrl+C and Ctrl+V come first.
void MainWindow::BuildClipboardEntries() {
    QMenu* edit = findChild<QMenu*>(QStringLiteral("mnuEdit"));
    QAction* redo = findChild<QAction*>(QStringLiteral("mnuEditRedo"));
    if (!edit || !redo)
        return;
    const QList<QAction*> entries = edit->actions();
    const qsizetype at = entries.indexOf(redo);
    QAction* before = at + 1 < entries.size() ? entries[at + 1] : nullptr;
    auto add = [&](const char* name, const QString& caption, QKeySequence::StandardKey keys,
                   std::function<void()> run) {
        auto* action = new QAction(caption, edit);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        edit->insertAction(before, action);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    QAction* copy = add("mnuEditCopy", QStringLiteral("&Copy"), QKeySequence::Copy,
                        [this] { hexEditor_->Copy(); });
    QAction* paste = add("mnuEditPaste", QStringLiteral("&Paste"), QKeySequence::Paste,
                         [this] { hexEditor_->Paste(); });
    edit->insertSeparator(copy);
    // Off while a command runs, as the model's entries are.
    binder_.Add([this, copy, paste] {
        const bool on = !binder_.Busy();
        copy->setEnabled(on);
        paste->setEnabled(on);
    });
}

// File > Recent Files, below the code file entries.
void MainWindow::BuildRecentFilesMenu(QMenu* file) {
    QAction* before = nullptr;
    for (QAction* a : file->actions())
        if (a->isSeparator()) {
            before = a;
            break;
        }
    recentMenu_ = new QMenu(QStringLiteral("Recent &Files"), file);
    recentMenu_->setObjectName(QStringLiteral("mnuFileRecent"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("mnuFileRecent"));
    file->insertMenu(before, recentMenu_);
}

void MainWindow::FillRecentFilesMenu() {
    if (!recentMenu_)
        return;
    recentMenu_->clear();
    int number = 0;
    for (const std::string& path : recent_.Paths()) {
        ++number;
        QAction* action = recentMenu_->addAction(QDir::toNativeSeparators(QString::fromStdString(
            RecentFilesMenu::Caption(static_cast<std::size_t>(number - 1), path))));
        action->setObjectName(QStringLiteral("mnuFileRecent%1").arg(number));
        action->setData(QString::fromStdString(path));
        connect(action, &QAction::triggered, this, [this, path] { OpenCodeFile(path); });
    }
    if (number > 0) {
        recentMenu_->addSeparator();
        QAction* clear = recentMenu_->addAction(QStringLiteral("&Clear list"));
        clear->setObjectName(QStringLiteral("mnuFileRecentClear"));
        connect(clear, &QAction::triggered, this, [this] {
            recent_.Clear();
            FillRecentFilesMenu();
        });
    }
    recentMenu_->menuAction()->setEnabled(number > 0);
}

void MainWindow::BuildShortcuts() {
    // The view's fields: Ctrl+G to go to an address, Ctrl+F to find.
    auto focusField = [this](const char* name, bool find) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, find] {
            QLineEdit* field = find ? bufferTools_->FindField() : bufferTools_->GotoField();
            field->setFocus(Qt::ShortcutFocusReason);
            field->selectAll();
        });
        addAction(action);
    };
    focusField("GotoAddressAction", false);
    focusField("FindTextAction", true);

    // On the menu entries and the actions above; Esc is the input gate's.
    std::map<QAction*, QList<QKeySequence>> keys;
    for (const MenuKey& k : kMenuKeys) {
        QAction* action = findChild<QAction*>(QString::fromLatin1(k.command));
        if (!action || (k.letter == 0 && k.function == 0))
            continue;
        int key = k.letter ? Qt::Key_A + (k.letter - 'A') : Qt::Key_F1 + (k.function - 1);
        if (k.ctrl)
            key |= Qt::CTRL;
        if (k.shift)
            key |= Qt::SHIFT;
        keys[action] << QKeySequence(key);
    }
    for (const auto& [action, sequences] : keys)
        action->setShortcuts(sequences);
}

void MainWindow::BuildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("tbToolBar"));
    bar->setMovable(false);
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DialogOpenButton);
    const QIcon saveIcon = style()->standardIcon(QStyle::SP_DialogSaveButton);
    for (int index = 1; index <= static_cast<int>(program_.form.tbToolBar.size()); ++index) {
        ToolbarButton& button = program_.form.ToolbarButtonAt(index);
        QAction* action = nullptr;
        if (button.Separator) {
            action = bar->addSeparator();
            action->setObjectName(QStringLiteral("tbToolBarSeparator%1").arg(index));
        } else {
            const QIcon& icon = button.Image == "Save" ? saveIcon : openIcon;
            action = bar->addAction(icon, QString::fromStdString(button.Key));
            action->setObjectName(QString::fromStdString(button.Key));
            action->setData(QString::fromStdString(button.Key));
            const std::string key = button.Key;
            connect(action, &QAction::triggered, this, [this, key] { ToolbarButtonClick(key); });
        }
        action->setProperty("index", index);
        binder_.Bind(action, button);
        toolbarActions_[index] = action;
    }
}

void MainWindow::ToolbarButtonClick(const std::string& key) {
    Forward([this, key] { program_.commands.tbToolBar_ButtonClick(key); });
}

QAction* MainWindow::ToolbarAction(int index) const {
    const auto it = toolbarActions_.find(index);
    return it == toolbarActions_.end() ? nullptr : it->second;
}

}  // namespace voltrix::gui
