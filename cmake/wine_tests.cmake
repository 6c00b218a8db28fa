# Tests of the Windows cross build, run under Wine.
#
# The unit tests of the core run as Windows programs, one ctest entry per
# test program (each Wine start costs a few hundred milliseconds, too much
# per test case). The end-to-end tests of voltrix-cli are the Linux build's
# own test programs, run against voltrix-cli.exe: they drive the program
# through a POSIX shell, which a Windows test program has not got.

set(VOLTRIX_HOST_BUILD "" CACHE PATH
    "Linux build folder whose CLI test programs run against voltrix-cli.exe")

# Test folders with no Windows test program of their own:
#   cli      runs from the Linux build against voltrix-cli.exe (below);
#   windows  holds the Linux-side tests of the Windows port backend and the
#            fake port-access DLL they load (below).
set(VOLTRIX_WINE_SKIPPED_TEST_DIRS cli windows)
# Test sources that check what only POSIX systems have:
#   ports_test            the Linux port backends (ppdev, parport lookup);
#   program_folders_test  $XDG_CONFIG_HOME/$HOME and POSIX folder modes,
#                         which Windows replaces with %APPDATA% and ACLs.
#   state_folder_test     the same for the state folders (XDG variables,
#                         owner and mode checks).
set(VOLTRIX_WINE_SKIPPED_TEST_FILES
    "/tests/hardware/ports_test\\.cpp$"
    "/tests/front/program_folders_test\\.cpp$"
    "/tests/base/state_folder_test\\.cpp$")

set(VOLTRIX_WINE_ENV
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix"
    "WINEDEBUG=-all")

# Cases a test program leaves out under Wine, per test program, as
# VOLTRIX_WINE_LEFT_OUT_<target> lists of gtest names (none today).

function(voltrix_wine_test target)
    set(filter "")
    if(VOLTRIX_WINE_LEFT_OUT_${target})
        list(JOIN VOLTRIX_WINE_LEFT_OUT_${target} ":" left_out)
        set(filter --gtest_filter=-${left_out})
    endif()
    add_test(NAME wine_${target} COMMAND ${target} ${filter}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    # APPDATA inside the Wine prefix already keeps the user's own folders
    # out; the tests' settings go to a folder of the build all the same.
    set_tests_properties(wine_${target} PROPERTIES
        ENVIRONMENT "${VOLTRIX_WINE_ENV}"
        TIMEOUT 600)
endfunction()

# A stand-in for the InpOut32 DLL with a virtual board behind it, so the
# Windows port backend is exercised end to end. Test fixture only: it lands
# in a folder of its own, never beside voltrix-cli.exe, and is not installed.
add_library(voltrix_fake_inpout SHARED tests/windows/fake_inpout.cpp)
target_link_libraries(voltrix_fake_inpout PRIVATE voltrix_sim)
set_target_properties(voltrix_fake_inpout PROPERTIES
    PREFIX "" OUTPUT_NAME inpoutx64
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fake-inpout)

# voltrix-cli as the Linux tests call it: a script that runs the .exe beside
# it under Wine (a copy of the script made elsewhere brings the .exe along,
# so the copy's folder is the program's folder, as with the Linux program;
# a newer build replaces the copy). The copy is made under a name of its
# own and renamed into place, as test shards side by side may make it at
# the same moment.
set(VOLTRIX_WINE_CLI ${CMAKE_BINARY_DIR}/wine-cli/voltrix-cli)
set(VOLTRIX_CLI_EXE ${CMAKE_BINARY_DIR}/bin/voltrix-cli.exe)
set(VOLTRIX_WINE_RUN ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh)
file(CONFIGURE OUTPUT ${VOLTRIX_WINE_CLI} CONTENT [[#!/bin/sh
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$here/voltrix-cli.exe" ] || [ "@VOLTRIX_CLI_EXE@" -nt "$here/voltrix-cli.exe" ]; then
    cp "@VOLTRIX_CLI_EXE@" "$here/.voltrix-cli.exe.$$" &&
        mv -f "$here/.voltrix-cli.exe.$$" "$here/voltrix-cli.exe"
fi
WINEPREFIX=${WINEPREFIX:-@CMAKE_BINARY_DIR@/wine-prefix} \
    exec "@VOLTRIX_WINE_RUN@" "$here/voltrix-cli.exe" "$@"
]] @ONLY)
file(CHMOD ${VOLTRIX_WINE_CLI} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(VOLTRIX_HOST_BUILD)
    set(VOLTRIX_HOST_ENV
        ${VOLTRIX_WINE_ENV}
        "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config"
        "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/cache")
    # Left out, each for a reason of the system, not of the program:
    #   DrawnOnATerminalOnly  runs the program on a Unix pseudo-terminal, which
    #                         Wine's console redraws with its own escapes;
    #   BoardWarnings...      asks for the ppdev backend, Linux's own;
    #   ASecondRun...Locked   holds the socket file's lock with flock from
    #                         Linux, which Wine's LockFileEx (POSIX record
    #                         locks underneath) does not see;
    #   .../Terminate, HangUp  Windows has no SIGTERM or SIGHUP: Wine ends the
    #                         program on them without a console event;
    #   HostileInput FIFO     Windows has no FIFOs; the program refuses one
    #                         as a device, not in the FIFO's own words;
    #   WithoutHome...Shared  Wine keeps its own server folder in $TMPDIR;
    #   AFailedSocketSave...  its shell `ulimit -f` also binds the Wine loader
    #                         and any wine server it starts, so when no server
    #                         runs yet the limit hits Wine's own files first.
    set(VOLTRIX_WINE_CLI_LEFT_OUT
        Signals/StopSignalTest.MidProgramLeavesTheBoardIdleAndTheSocketFileWhole/Terminate
        Signals/StopSignalTest.MidProgramLeavesTheBoardIdleAndTheSocketFileWhole/HangUp
        EveryInput/HostileInputTest.IsRefusedWithoutWaiting/CodeFile
        EveryInput/HostileInputTest.IsRefusedWithoutWaiting/SocketFile
        UserFoldersTest.WithoutHomeNoStateIsLeftInSharedFolders
        ProgressLineTest.DrawnOnATerminalOnly
        StandardStreamsTest.BoardWarningsOnlyForCommandsThatUseTheBoard
        OperationsCliTest.ASecondRunOnALockedSocketFileIsRefused
        OperationsCliTest.AFailedSocketSaveFailsTheRun)
    list(JOIN VOLTRIX_WINE_CLI_LEFT_OUT ":" left_out)
    # Every CLI case starts the tool under Wine, a second or so each: the
    # suite runs as shards side by side, each a share of the cases.
    set(VOLTRIX_WINE_CLI_SHARDS 6)
    math(EXPR last_shard "${VOLTRIX_WINE_CLI_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
        add_test(NAME wine_voltrix_tests_cli_${shard}
                 COMMAND ${VOLTRIX_HOST_BUILD}/bin/voltrix_tests_cli --gtest_filter=-${left_out}
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(wine_voltrix_tests_cli_${shard} PROPERTIES
            ENVIRONMENT "${VOLTRIX_HOST_ENV};VOLTRIX_CLI=${VOLTRIX_WINE_CLI};GTEST_TOTAL_SHARDS=${VOLTRIX_WINE_CLI_SHARDS};GTEST_SHARD_INDEX=${shard}"
            TIMEOUT 900)
    endforeach()
    add_test(NAME wine_voltrix_tests_windows COMMAND ${VOLTRIX_HOST_BUILD}/bin/voltrix_tests_windows
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(wine_voltrix_tests_windows PROPERTIES
        ENVIRONMENT "${VOLTRIX_HOST_ENV};VOLTRIX_WINDOWS_CLI=${VOLTRIX_CLI_EXE};VOLTRIX_FAKE_INPOUT=${CMAKE_BINARY_DIR}/fake-inpout/inpoutx64.dll;VOLTRIX_WINE_RUN=${VOLTRIX_WINE_RUN};VOLTRIX_WINDOWS_SETUP=${CMAKE_BINARY_DIR}/voltrix-${PROJECT_VERSION}-setup.exe;VOLTRIX_WINDOWS_ZIP=${CMAKE_BINARY_DIR}/voltrix-${PROJECT_VERSION}-windows-x64.zip"
        TIMEOUT 900)
endif()

# The window cannot be built here (Debian packages no Qt for MinGW), but its
# sources compile against the MinGW headers with Debian's own Qt headers,
# syntax only: a POSIX call or header outside the platform layer fails
# here. Warnings are off, since those Qt headers were configured for Linux.
set(VOLTRIX_HOST_QT_HEADERS /usr/include/x86_64-linux-gnu/qt6 CACHE PATH
    "Qt 6 headers of the build machine, for the window's syntax check")
if(EXISTS ${VOLTRIX_HOST_QT_HEADERS}/QtWidgets)
    get_directory_property(definitions COMPILE_DEFINITIONS)
    list(TRANSFORM definitions PREPEND -D)
    set(qt_includes)
    foreach(module "" QtCore QtGui QtWidgets QtMultimedia)
        list(APPEND qt_includes -isystem ${VOLTRIX_HOST_QT_HEADERS}/${module})
    endforeach()
    file(GLOB gui_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/gui/*.cpp)
    foreach(source ${gui_sources})
        get_filename_component(name ${source} NAME_WE)
        add_test(NAME mingw_syntax_gui_${name}
                 COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -w ${definitions}
                         -DVOLTRIX_VERSION="${PROJECT_VERSION}" -I${CMAKE_SOURCE_DIR}/src
                         ${qt_includes} ${source})
    endforeach()
endif()

# The window, voltrix.exe, driven under Wine on a virtual X display by a
# Windows program of ours that finds its controls by their identifiers.
# The window tests keep a Wine prefix of their own: the other tests run
# without a display, and a prefix's desktop takes the display of whichever
# program starts it.
find_program(VOLTRIX_XVFB_RUN xvfb-run)
if(TARGET voltrix AND VOLTRIX_XVFB_RUN)
    add_executable(voltrix_window_driver
        tests/windows/window/screenshot.cpp
        tests/windows/window/win_units.cpp
        tests/windows/window/window_cases.cpp
        tests/windows/window/window_driver.cpp
        tests/windows/window/window_finding_cases.cpp
        tests/windows/window/window_fixture.cpp)
    target_include_directories(voltrix_window_driver PRIVATE ${CMAKE_SOURCE_DIR}/tests
                               ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(voltrix_window_driver PRIVATE voltrix_win_lib voltrix_test_support
                          GTest::gtest)
    add_dependencies(voltrix_window_driver voltrix)
    add_test(NAME wine_voltrix_window
             COMMAND ${VOLTRIX_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                     env VOLTRIX_WINE_KEEP_DISPLAY=1 ${VOLTRIX_WINE_RUN}
                     $<TARGET_FILE:voltrix_window_driver>
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set(window_env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-window;WINEDEBUG=-all")
    set_tests_properties(wine_voltrix_window PROPERTIES
        ENVIRONMENT "${window_env};VOLTRIX_WINDOW_EXE=$<TARGET_FILE:voltrix>;VOLTRIX_WINDOW_SCREENSHOT=${CMAKE_BINARY_DIR}/window-under-wine.png"
        RESOURCE_LOCK wine-prefix-window
        TIMEOUT 900)
    # The same window as the installer puts it in Program Files.
    add_test(NAME wine_voltrix_window_installed
             COMMAND ${VOLTRIX_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                     env VOLTRIX_WINE_KEEP_DISPLAY=1
                     bash ${CMAKE_SOURCE_DIR}/tests/windows/window/installed_window.sh
                     ${VOLTRIX_WINE_RUN} ${CMAKE_BINARY_DIR}/voltrix-${PROJECT_VERSION}-setup.exe
                     $<TARGET_FILE:voltrix_window_driver>
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(wine_voltrix_window_installed PROPERTIES
        ENVIRONMENT "${window_env}"
        RESOURCE_LOCK wine-prefix-window
        TIMEOUT 900)
endif()
