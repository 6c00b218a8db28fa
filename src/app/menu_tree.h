#pragma once

#include <vector>

#include "app/main_form.h"

namespace voltrix {

// One line of the menu bar as the window shows it: an entry, a separator
// (item == nullptr) or a submenu (an item with children). Every front end
// builds its menus from this one tree, so they list the same entries in
// the same order.
struct MenuLine {
    MenuItem* item;
    std::vector<MenuLine> children;
};

// The menu bar of the main window, its top-level menus first.
std::vector<MenuLine> MainMenuTree(MainForm& f);

}  // namespace voltrix
