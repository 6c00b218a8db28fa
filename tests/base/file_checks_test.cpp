#include "base/file_checks.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "base/file_identity.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

// Paths name one file by what they reach, whether the file is there yet or
// not; two files with the same bytes are still two.
TEST(FileChecksTest, SameFileComparesWhatPathsReach) {
    test::TempFolder folder;
    folder.Write("a.bin", "same");
    folder.Write("b.bin", "same");
    fs::create_directories(folder.Path("sub"));
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        bool same;
    };
    const Case cases[] = {
        {"one file, two spellings", folder.Path("a.bin"), folder.Path("sub/../a.bin"), true},
        {"two files, equal bytes", folder.Path("a.bin"), folder.Path("b.bin"), false},
        {"one to be made", folder.Path("new.bin"), folder.Path("sub/../new.bin"), true},
        {"two to be made", folder.Path("new.bin"), folder.Path("other.bin"), false},
        {"one there, one not", folder.Path("a.bin"), folder.Path("new.bin"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFile(c.first, c.second), c.same) << c.name;
#ifndef _WIN32
    fs::create_symlink("a.bin", folder.Path("link.bin"));
    fs::create_symlink("link.bin", folder.Path("chain.bin"));
    fs::create_symlink("sub/later.bin", folder.Path("dangling.bin"));
    EXPECT_TRUE(SameFile(folder.Path("chain.bin"), folder.Path("a.bin")));
    EXPECT_EQ(ResolveLinks(folder.Path("chain.bin")), folder.Path("a.bin"));
    EXPECT_EQ(ResolveLinks(folder.Path("dangling.bin")), folder.Path("sub/later.bin"))
        << "a link to a file not made yet leads to where it will be";
    EXPECT_TRUE(SameFile(folder.Path("dangling.bin"), folder.Path("sub/later.bin")));
#endif
}

// A save never replaces a file its user made read-only, and leaves no
// temporary behind when it gives up.
TEST(FileChecksTest, ReadOnlyFilesAreNotReplaced) {
    test::TempFolder folder;
    const std::string path = folder.Write("kept.bin", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, std::string("new"), error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(folder.Read("kept.bin"), "old");
    EXPECT_EQ(folder.Listing().size(), 1u) << "no temporary left";
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(WriteFileAtomically(path, std::string("new"), error)) << error;
    EXPECT_EQ(folder.Read("kept.bin"), "new");
}

#ifndef _WIN32
// A save through a link replaces the file the link leads to and keeps the
// link; a FIFO or a device is never replaced by a regular file.
TEST(FileChecksTest, ASaveFollowsLinksAndLeavesSpecialFilesAlone) {
    test::TempFolder folder;
    folder.Write("target.bin", "old");
    fs::create_symlink("target.bin", folder.Path("link.bin"));
    fs::create_symlink("link.bin", folder.Path("chain.bin"));
    fs::create_symlink("new.bin", folder.Path("dangling.bin"));
    fs::create_symlink("/dev/null", folder.Path("device.bin"));
    ASSERT_EQ(::mkfifo(folder.Path("fifo.bin").c_str(), 0600), 0);
    fs::create_symlink("fifo.bin", folder.Path("to-fifo.bin"));
    struct Case {
        const char* name;   // what is saved to
        const char* lands;  // the file that then holds the bytes; "" = refused
        const char* says;   // in the refusal
    };
    const Case cases[] = {
        {"link.bin", "target.bin", ""},   {"chain.bin", "target.bin", ""},
        {"dangling.bin", "new.bin", ""},  {"device.bin", "", "it is a device"},
        {"fifo.bin", "", "it is a FIFO"}, {"to-fifo.bin", "", "it is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string bytes = std::string("saved as ") + c.name;
        const bool saved = WriteFileAtomically(folder.Path(c.name), bytes, error);
        EXPECT_EQ(saved, *c.lands != '\0') << error;
        if (saved) {
            EXPECT_EQ(folder.Read(c.lands), bytes);
        } else {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
        if (std::string(c.name) != "fifo.bin") {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path(c.name)))) << "link kept";
        }
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder.Path("fifo.bin"))));
    EXPECT_TRUE(fs::is_character_file(fs::status("/dev/null")));
}
#endif

}  // namespace
}  // namespace voltrix
