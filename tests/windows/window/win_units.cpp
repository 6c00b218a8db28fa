// The window's own pieces that need no window: its command line, the
// filter text of the file dialogs and the identifiers of its menu entries.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/main_form.h"
#include "app/menu_keys.h"
#include "app/menu_tree.h"
#include "win/control_ids.h"
#include "win/win_platform.h"
#include "win/window_command_line.h"

namespace voltrix::win {
namespace {

TEST(WindowCommandLineTest, TakesTheBoardOptionsAndOneFile) {
    WindowCommandLine options;
    std::string error;
    ASSERT_TRUE(ParseWindowCommandLine(
        {"--board", "virtual:5@278", "--chip=27C256", "--socket", "C:\\chips\\a.bin", "--fault",
         "stuck:3", "--fault=dead", "firmware.hex"},
        options, error))
        << error;
    EXPECT_EQ(options.board.boardText, "virtual:5@278");
    EXPECT_EQ(options.board.chip, "27C256");
    EXPECT_EQ(options.board.socketFile, "C:\\chips\\a.bin");
    EXPECT_EQ(options.board.faults, (std::vector<std::string>{"stuck:3", "dead"}));
    EXPECT_EQ(options.file, "firmware.hex");
    EXPECT_FALSE(options.help || options.version);
}

TEST(WindowCommandLineTest, RefusesWhatItCannotTake) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--colour", "red"}, "unknown option '--colour'"},
        {{"--board"}, "missing value after --board"},
        {{"a.hex", "b.hex"}, "only one file can be opened at start, got 2"},
    };
    for (const Case& c : cases) {
        WindowCommandLine options;
        std::string error;
        EXPECT_FALSE(ParseWindowCommandLine(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(WindowCommandLineTest, HelpVersionFastAndAFileAfterTheDashes) {
    WindowCommandLine options;
    std::string error;
    ASSERT_TRUE(
        ParseWindowCommandLine({"-V", "/?", "--fast", "--", "--odd name.hex"}, options, error));
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.version);
    EXPECT_TRUE(options.fast);
    EXPECT_EQ(options.file, "--odd name.hex");
}

// A wide text with the NULs inside it.
template <std::size_t N>
std::wstring WithNuls(const wchar_t (&text)[N]) {
    return std::wstring(text, N - 1);
}

TEST(DialogFilterTest, PairsEndInNulAndTheListInTwo) {
    const std::wstring filter =
        WinPlatform::DialogFilter("Intel HEX (*.hex)|*.hex|All files (*.*)|*.*");
    EXPECT_EQ(filter, WithNuls(L"Intel HEX (*.hex)\0*.hex\0All files (*.*)\0*.*\0\0"));
    // A description without its pattern is dropped; nothing at all is
    // every file.
    EXPECT_EQ(WinPlatform::DialogFilter("Code|*.hex|Odd"), WithNuls(L"Code\0*.hex\0\0"));
    EXPECT_EQ(WinPlatform::DialogFilter(""), WithNuls(L"All files (*.*)\0*.*\0\0"));
}

// An entry of the model's menus without an identifier of its own would
// share 0 with every other such entry, and none of them would run.
TEST(MenuIdentifiersTest, EveryEntryOfTheModelsMenusAndKeysHasItsOwn) {
    MainForm form;
    std::set<int> seen;
    std::function<void(const std::vector<MenuLine>&)> walk = [&](const auto& lines) {
        for (const MenuLine& line : lines) {
            if (!line.item)
                continue;
            const int id = CommandId(line.item->Name.c_str());
            EXPECT_NE(id, 0) << line.item->Name;
            EXPECT_TRUE(seen.insert(id).second) << line.item->Name << " shares " << id;
            walk(line.children);
        }
    };
    walk(MainMenuTree(form));
    for (const MenuKey& key : kMenuKeys)
        EXPECT_NE(CommandId(key.command), 0) << key.command;
}

// A control and a menu entry share WM_COMMAND: one identifier for two of
// them would run the one for the other.
TEST(MenuIdentifiersTest, NoTwoControlsOrEntriesShareOne) {
    std::set<int> seen;
    auto check = [&seen](const NamedId& named) {
        EXPECT_NE(named.id, 0) << named.name;
        EXPECT_TRUE(seen.insert(named.id).second) << named.name << " shares " << named.id;
    };
    for (const NamedId& named : kControlIds)
        check(named);
    for (const NamedId& named : kCommandIds)
        check(named);
}

}  // namespace
}  // namespace voltrix::win
