// The main of every test program but the window's: the tests run in folders
// of their own, never in the user's.
#include <gtest/gtest.h>

#include "support/own_folders.h"

int main(int argc, char** argv) {
    voltrix::test::UseOwnFolders();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
