// The menu bar and the toolbar of the main window.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <vector>

#include "app/program.h"
#include "gui/main_window.h"

namespace voltrix::gui {

namespace {

// One line of a menu: an entry, a separator or a submenu.
struct MenuLine {
    MenuItem* item;  // nullptr for a separator
    std::vector<MenuLine> children;
};

MenuLine Entry(MenuItem& item) {
    return {&item, {}};
}
MenuLine Separator() {
    return {nullptr, {}};
}
MenuLine Submenu(MenuItem& item, std::vector<MenuLine> children) {
    return {&item, std::move(children)};
}

std::vector<MenuLine> MenuTree(MainForm& f) {
    std::vector<MenuLine> loads, saves;
    for (MenuItem& m : f.LoadSetups)
        loads.push_back(Entry(m));
    for (MenuItem& m : f.SaveSetups)
        saves.push_back(Entry(m));
    return {
        Submenu(f.mnuFile, {Entry(f.mnuFileOpenCode), Entry(f.mnuFileSaveCode),
                            Entry(f.mnuFileSaveCodeAs), Separator(), Entry(f.mnuFileOpenData),
                            Entry(f.mnuFileSaveData), Entry(f.mnuFileSaveDataAs), Separator(),
                            Entry(f.mnuFileClose), Entry(f.mnuFileExit)}),
        Submenu(f.mnuTools, {Entry(f.mnuToolsOptions)}),
        Submenu(f.menuCommand, {Entry(f.menuBlankCheck),
                                Separator(),
                                Entry(f.menuProgramCode),
                                Entry(f.menuReadCode),
                                Entry(f.menuVerifyCode),
                                Separator(),
                                Entry(f.menuProgramData),
                                Entry(f.menuReadData),
                                Entry(f.menuVerifyData),
                                Separator(),
                                Entry(f.menuDisplayCode),
                                Entry(f.menuDisplayData),
                                Separator(),
                                Entry(f.menuEraseCode),
                                Entry(f.menuEraseData),
                                Entry(f.menuEraseFlash),
                                Separator(),
                                Entry(f.menuTestHardware),
                                Separator(),
                                Entry(f.menuFlashShowCodeID)}),
        Submenu(f.Setup, {Submenu(f.LoadSetup, loads), Separator(), Submenu(f.SaveSetup, saves),
                          Separator(), Entry(f.ForceVoltrix4), Entry(f.ForceVoltrix5),
                          Entry(f.ForceVoltrix6), Separator()}),
        Submenu(f.mnuHelp, {Entry(f.mnuHelpContents), Entry(f.mnuHelpSearchForHelpOn), Separator(),
                            Entry(f.mnuHelpAbout)}),
    };
}

}  // namespace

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
    for (const MenuLine& top : MenuTree(program_.form)) {
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(top.item->Caption));
        menu->setObjectName(QString::fromStdString(top.item->Name));
        menu->menuAction()->setObjectName(QString::fromStdString(top.item->Name));
        menu->setSeparatorsCollapsible(false);
        binder_.Bind(menu, *top.item);
        MenuItem* item = top.item;
        connect(menu, &QMenu::aboutToShow, this,
                [this, item] { Forward([item] { item->PerformClick(); }); });
        fill(menu, top.children);
    }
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
