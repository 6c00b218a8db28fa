/*
 * Builds the menu bar as a tree of lines that point at the form's own menu items. Three small
 * helpers make the kinds of line: an entry, a separator and a submenu that takes its finished
 * children. The numbered setup entries are gathered from the form's vectors first, and the whole
 * tree is then written out in display order.
 */
#include "app/menu_tree.h"

namespace voltrix {

namespace {

// Stores the item's address, not a copy, so a later change to the item shows through the tree. The
// form must outlive the tree and stay where it is.
MenuLine Entry(MenuItem& item) {
    return {&item, {}};
}
// The null item is the separator's mark, so code that walks the tree must test it before use.
MenuLine Separator() {
    return {nullptr, {}};
}
MenuLine Submenu(MenuItem& item, std::vector<MenuLine> children) {
    return {&item, std::move(children)};
}

}  // namespace

std::vector<MenuLine> MainMenuTree(MainForm& f) {
    // Taken from the vectors, so the number of entries follows the form. Growing either vector
    // after this could move its items and leave the tree's pointers dangling.
    std::vector<MenuLine> loads, saves;
    for (MenuItem& m : f.LoadSetups)
        loads.push_back(Entry(m));
    for (MenuItem& m : f.SaveSetups)
        saves.push_back(Entry(m));
    // Initializer lists copy their lines, which is harmless here because the copies point at the
    // same menu items. Setup nests one level deeper than the other menus, with the load and save
    // lists as submenus of their own.
    return {
        Submenu(f.mnuFile, {Entry(f.mnuFileOpenCode), Entry(f.mnuFileSaveCode),
                            Entry(f.mnuFileSaveCodeAs), Separator(), Entry(f.mnuFileOpenData),
                            Entry(f.mnuFileSaveData), Entry(f.mnuFileSaveDataAs), Separator(),
                            Entry(f.mnuFileClose), Entry(f.mnuFileExit)}),
        Submenu(f.mnuEdit, {Entry(f.mnuEditUndo), Entry(f.mnuEditRedo), Separator(),
                            Entry(f.mnuEditFill), Entry(f.mnuEditUseAsCode)}),
        Submenu(f.mnuTools, {Entry(f.mnuToolsOptions), Entry(f.mnuToolsRange), Separator(),
                             Entry(f.mnuToolsCompare),
                             Entry(f.mnuToolsNextDifference), Entry(f.mnuToolsPreviousDifference)}),
        Submenu(f.menuCommand, {Entry(f.menuBlankCheck),
                                Separator(),
                                Entry(f.menuProgramCode),
                                Entry(f.menuReadCode),
                                Entry(f.menuVerifyCode),
                                Entry(f.menuAutoProgram),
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
        Submenu(f.mnuHelp, {Entry(f.mnuHelpContents), Entry(f.mnuHelpSearchForHelpOn),
                            Entry(f.mnuHelpDeviceInfo), Separator(), Entry(f.mnuHelpAbout)}),
    };
}

}  // namespace voltrix
