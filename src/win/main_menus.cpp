// The menu bar, the toolbar and the keys of the main window.

#include <algorithm>

#include "app/menu_keys.h"
#include "app/menu_tree.h"
#include "app/program.h"
#include "base/os/os_wide_windows.h"
#include "win/control_ids.h"
#include "win/hex_view.h"
#include "win/main_frame.h"

namespace voltrix::win {

namespace {

// A key of the window as an accelerator entry.
ACCEL AcceleratorOf(const MenuKey& k) {
    BYTE flags = FVIRTKEY;
    if (k.ctrl)
        flags |= FCONTROL;
    if (k.shift)
        flags |= FSHIFT;
    const WORD key = k.letter     ? static_cast<WORD>(k.letter)
                     : k.function ? static_cast<WORD>(VK_F1 + k.function - 1)
                                  : static_cast<WORD>(VK_ESCAPE);
    return {flags, key, static_cast<WORD>(CommandId(k.command))};
}

// The menu text of an entry: its caption and, after a tab, its key.
std::wstring EntryText(const MenuItem& item) {
    std::wstring text = os::Widen(item.Caption);
    for (const MenuKey& k : kMenuKeys) {
        if (item.Name != k.command)
            continue;
        std::wstring keyText;
        if (k.ctrl)
            keyText += L"Ctrl+";
        if (k.shift)
            keyText += L"Shift+";
        if (k.function)
            keyText += L"F" + std::to_wstring(k.function);
        else
            keyText += static_cast<wchar_t>(k.letter);
        text += L"\t" + keyText;
        break;
    }
    return text;
}

}  // namespace

void MainFrame::BuildMenus() {
    menuBar_ = CreateMenu();
    std::function<void(HMENU, const std::vector<MenuLine>&)> fill;
    fill = [&](HMENU menu, const std::vector<MenuLine>& lines) {
        for (const MenuLine& line : lines) {
            if (!line.item) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            MenuItem* item = line.item;
            if (!line.children.empty()) {
                HMENU sub = CreatePopupMenu();
                popups_[sub] = item;
                fill(sub, line.children);
                AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                            os::Widen(item->Caption).c_str());
                continue;
            }
            const int id = CommandId(item->Name.c_str());
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), EntryText(*item).c_str());
            menuEntries_.emplace_back(id, item);
            commands_[id] = [this, item](int) { Forward([item] { item->PerformClick(); }); };
        }
    };
    for (const MenuLine& top : MainMenuTree(program_.form)) {
        HMENU menu = CreatePopupMenu();
        popups_[menu] = top.item;
        fill(menu, top.children);
        // File > Recent Files, below the code file entries.
        if (top.item == &program_.form.mnuFile) {
            recentMenu_ = CreatePopupMenu();
            const int before =
                static_cast<int>(std::find_if(top.children.begin(), top.children.end(),
                                              [](const MenuLine& l) { return !l.item; }) -
                                 top.children.begin());
            InsertMenuW(menu, static_cast<UINT>(before), MF_BYPOSITION | MF_POPUP,
                        reinterpret_cast<UINT_PTR>(recentMenu_), L"Recent &Files");
            fileMenu_ = menu;
            recentPosition_ = before;
        }
        AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(menu),
                    os::Widen(top.item->Caption).c_str());
    }
    SetMenu(window_, menuBar_);
    BuildClipboardEntries();

    // The window's own dialog and the view's stepping answer these entries
    // after the model's click.
    const std::pair<const char*, std::function<void()>> own[] = {
        {"mnuEditFill", [this] { AskFill(); }},
        {"mnuToolsRange", [this] { AskRange(); }},
        {"mnuToolsNextDifference", [this] { StepDifference(true); }},
        {"mnuToolsPreviousDifference", [this] { StepDifference(false); }},
    };
    for (const auto& [name, run] : own) {
        const int id = CommandId(name);
        commands_[id] = [this, id, run = run, model = commands_[id]](int code) {
            model(code);
            run();
        };
    }
    commands_[CommandId("GotoAddressAction")] = [this](int) {
        SetFocus(gotoField_);
        SendMessageW(gotoField_, EM_SETSEL, 0, -1);
    };
    commands_[CommandId("FindTextAction")] = [this](int) {
        SetFocus(findField_);
        SendMessageW(findField_, EM_SETSEL, 0, -1);
    };
}

// Edit > Copy and Paste, after Redo: the hex view's clipboard. Their keys
// are the hex view's own, so that the fields and the log keep theirs.
void MainFrame::BuildClipboardEntries() {
    HMENU edit = nullptr;
    for (const auto& [menu, item] : popups_)
        if (item == &program_.form.mnuEdit)
            edit = menu;
    if (!edit)
        return;
    const int redo = CommandId("mnuEditRedo");
    int at = 0;
    while (at < GetMenuItemCount(edit) && static_cast<int>(GetMenuItemID(edit, at)) != redo)
        ++at;
    const std::pair<const char*, const wchar_t*> entries[] = {{"mnuEditCopy", L"&Copy\tCtrl+C"},
                                                              {"mnuEditPaste", L"&Paste\tCtrl+V"}};
    UINT position = static_cast<UINT>(at + 1);
    InsertMenuW(edit, position++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    for (const auto& [name, caption] : entries) {
        const int id = CommandId(name);
        InsertMenuW(edit, position++, MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(id),
                    caption);
        clipboardEntries_.push_back(id);
    }
    commands_[CommandId("mnuEditCopy")] = [this](int) {
        if (!Running())
            hexView_->Copy();
    };
    commands_[CommandId("mnuEditPaste")] = [this](int) {
        if (!Running())
            hexView_->Paste();
    };
}

void MainFrame::BindMenus() {
    // The clipboard entries are off while a command runs, as the model's
    // entries are.
    binder_->Add([this, enabled = -1]() mutable {
        const bool on = !binder_->Busy();
        if (enabled == int(on))
            return;
        enabled = on;
        for (int id : clipboardEntries_)
            EnableMenuItem(menuBar_, static_cast<UINT>(id),
                           MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    });
    // Entries: enabled (never while an operation runs), checked, caption.
    for (const auto& [id, item] : menuEntries_) {
        binder_->Add([this, id = id, item = item, enabled = -1, checked = -1,
                      caption = std::string("\x01")]() mutable {
            const bool on = item->Enabled && item->Visible && !binder_->Busy();
            if (enabled != int(on)) {
                enabled = on;
                EnableMenuItem(menuBar_, static_cast<UINT>(id),
                               MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
            }
            if (checked != int(item->Checked)) {
                checked = item->Checked;
                CheckMenuItem(menuBar_, static_cast<UINT>(id),
                              MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
            }
            if (caption != item->Caption) {
                caption = item->Caption;
                ModifyMenuW(menuBar_, static_cast<UINT>(id), MF_BYCOMMAND | MF_STRING,
                            static_cast<UINT_PTR>(id), EntryText(*item).c_str());
            }
        });
    }
    // The menus of the bar itself.
    binder_->Add([this, shown = std::vector<int>()]() mutable {
        const std::vector<MenuLine> tree = MainMenuTree(program_.form);
        std::vector<int> now;
        for (const MenuLine& top : tree)
            now.push_back(top.item->Enabled && top.item->Visible && !binder_->Busy());
        if (now == shown)
            return;
        shown = now;
        for (std::size_t i = 0; i < now.size(); ++i)
            EnableMenuItem(menuBar_, static_cast<UINT>(i),
                           MF_BYPOSITION | (now[i] ? MF_ENABLED : MF_GRAYED));
        DrawMenuBar(window_);
    });
    // The toolbar's buttons.
    for (ToolbarButton& button : program_.form.tbToolBar) {
        if (button.Separator)
            continue;
        const int id = CommandId(button.Key.c_str());
        binder_->Add([this, id, &button, enabled = -1, visible = -1]() mutable {
            const bool on = button.Enabled && !binder_->Busy();
            if (enabled != int(on)) {
                enabled = on;
                SendMessageW(toolbar_, TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(on, 0));
            }
            if (visible != int(button.Visible)) {
                visible = button.Visible;
                SendMessageW(toolbar_, TB_HIDEBUTTON, static_cast<WPARAM>(id),
                             MAKELPARAM(!button.Visible, 0));
            }
        });
    }
}

void MainFrame::FillRecentFilesMenu() {
    if (!recentMenu_)
        return;
    while (GetMenuItemCount(recentMenu_) > 0)
        DeleteMenu(recentMenu_, 0, MF_BYPOSITION);
    recentShown_ = recent_.Paths();
    const int first = CommandId("mnuFileRecent1");
    for (std::size_t i = 0; i < recentShown_.size(); ++i) {
        const int id = first + static_cast<int>(i);
        AppendMenuW(recentMenu_, MF_STRING, static_cast<UINT_PTR>(id),
                    os::Widen(RecentFilesMenu::Caption(i, recentShown_[i])).c_str());
        commands_[id] = [this, i](int) {
            if (i < recentShown_.size()) {
                const std::string path = recentShown_[i];
                OpenCodeFile(path);
            }
        };
    }
    if (!recentShown_.empty()) {
        AppendMenuW(recentMenu_, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(recentMenu_, MF_STRING, static_cast<UINT_PTR>(CommandId("mnuFileRecentClear")),
                    L"&Clear list");
    }
    // Greyed while there is no file to list.
    EnableMenuItem(fileMenu_, static_cast<UINT>(recentPosition_),
                   MF_BYPOSITION | (recentShown_.empty() ? MF_GRAYED : MF_ENABLED));
    commands_[CommandId("mnuFileRecentClear")] = [this](int) {
        recent_.Clear();
        FillRecentFilesMenu();
    };
}

void MainFrame::OnInitMenu(HMENU menu) {
    // The recent files are off while an operation runs, and without files.
    if (menu == recentMenu_)
        return;
    // Opening a menu is its click, as the Setup menu relies on.
    const auto it = popups_.find(menu);
    if (it == popups_.end())
        return;
    MenuItem* item = it->second;
    Forward([item] { item->PerformClick(); });
}

void MainFrame::BuildToolbar() {
    toolbar_ = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, nullptr,
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId("tbToolBar"))),
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBADDBITMAP standard{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    SendMessageW(toolbar_, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard));
    std::vector<TBBUTTON> buttons;
    for (ToolbarButton& button : program_.form.tbToolBar) {
        TBBUTTON b{};
        if (button.Separator) {
            b.fsStyle = BTNS_SEP;
        } else {
            b.iBitmap = button.Image == "Save" ? STD_FILESAVE : STD_FILEOPEN;
            b.idCommand = CommandId(button.Key.c_str());
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = BTNS_BUTTON;
            // The tool tip is the button's text, which the bar hides.
            b.iString = reinterpret_cast<INT_PTR>(SendMessageW(
                toolbar_, TB_ADDSTRINGW, 0,
                reinterpret_cast<LPARAM>(
                    (os::Widen(button.ToolTipText) + std::wstring(1, L'\0')).c_str())));
            const std::string key = button.Key;
            commands_[b.idCommand] = [this, key](int) {
                Forward([this, key] { program_.commands.tbToolBar_ButtonClick(key); });
            };
        }
        buttons.push_back(b);
    }
    SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    SendMessageW(toolbar_, TB_ADDBUTTONSW, buttons.size(),
                 reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
}

void MainFrame::BuildAccelerators() {
    std::vector<ACCEL> table;
    for (const MenuKey& k : kMenuKeys)
        table.push_back(AcceleratorOf(k));
    accelerators_ = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

}  // namespace voltrix::win
