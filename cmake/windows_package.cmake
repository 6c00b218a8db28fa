# `make windows-package`: the window voltrix.exe with its help and sounds,
# voltrix-cli.exe, the README for Windows and the licence, as a zip and as
# an NSIS installer (makensis, Debian nsis), both in the build folder. The
# help and the sounds come from the Linux build (the sounds are made by a
# program of ours that a cross build cannot run). The installer never
# bundles inpoutx64.dll.

set(VOLTRIX_PACKAGE_STAGE ${CMAKE_BINARY_DIR}/windows-package)
set(VOLTRIX_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/voltrix-${PROJECT_VERSION}-windows-x64.zip)
set(VOLTRIX_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/voltrix-${PROJECT_VERSION}-setup.exe)

# Text files with Windows line ends. The licence is ours, then the notices
# of what the program carries inside it, as the build machine's Debian
# packages give them: CLI11 and the MinGW-w64 runtime (winpthreads); the
# GCC runtime comes under its runtime library exception.
function(voltrix_windows_text out text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${out} "${text}")
endfunction()

file(READ ${CMAKE_SOURCE_DIR}/packaging/windows/README-Windows.txt.in readme)
string(CONFIGURE "${readme}" readme @ONLY)
voltrix_windows_text(${VOLTRIX_PACKAGE_STAGE}/README-Windows.txt "${readme}")

file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
set(VOLTRIX_THIRD_PARTY_NOTICES
    "CLI11 (command-line parsing)=/usr/share/doc/libcli11-dev/copyright"
    "MinGW-w64 runtime (winpthreads, C runtime start-up)=/usr/share/doc/mingw-w64-x86-64-dev/copyright")
string(APPEND licence "\n\nThird-party notices\n===================\n\n"
       "voltrix.exe and voltrix-cli.exe are built with the parts below; their\n"
       "licences follow.\n"
       "The GCC runtime (libgcc, libstdc++) is linked under the GCC Runtime\n"
       "Library Exception.\n")
foreach(entry ${VOLTRIX_THIRD_PARTY_NOTICES})
    string(REGEX REPLACE "=.*$" "" part "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" notice "${entry}")
    if(NOT EXISTS ${notice})
        message(FATAL_ERROR "windows-package: ${notice} is missing (the notice of ${part})")
    endif()
    file(READ ${notice} text)
    string(APPEND licence "\n\n--- ${part} ---\n\n${text}")
endforeach()
voltrix_windows_text(${VOLTRIX_PACKAGE_STAGE}/LICENSE.txt "${licence}")

find_program(VOLTRIX_MAKENSIS makensis)
find_program(VOLTRIX_ZIP zip)
set(VOLTRIX_PACKAGE_DATA voltrix5.html init.wav done.wav slide.wav ok.wav error.wav)
if(VOLTRIX_MAKENSIS AND VOLTRIX_ZIP AND VOLTRIX_HOST_BUILD)
    set(stage_files ${VOLTRIX_PACKAGE_STAGE}/voltrix.exe ${VOLTRIX_PACKAGE_STAGE}/voltrix-cli.exe
                    ${VOLTRIX_PACKAGE_STAGE}/README-Windows.txt ${VOLTRIX_PACKAGE_STAGE}/LICENSE.txt)
    foreach(program voltrix voltrix-cli)
        add_custom_command(OUTPUT ${VOLTRIX_PACKAGE_STAGE}/${program}.exe
            COMMAND ${CMAKE_STRIP} -o ${VOLTRIX_PACKAGE_STAGE}/${program}.exe
                    $<TARGET_FILE:${program}>
            DEPENDS ${program}
            COMMENT "Staging ${program}.exe")
    endforeach()
    foreach(file ${VOLTRIX_PACKAGE_DATA})
        add_custom_command(OUTPUT ${VOLTRIX_PACKAGE_STAGE}/${file}
            COMMAND ${CMAKE_COMMAND} -E copy ${VOLTRIX_HOST_BUILD}/bin/${file}
                    ${VOLTRIX_PACKAGE_STAGE}/${file}
            DEPENDS ${VOLTRIX_HOST_BUILD}/bin/${file}
            COMMENT "Staging ${file} from the Linux build")
        list(APPEND stage_files ${VOLTRIX_PACKAGE_STAGE}/${file})
    endforeach()
    add_custom_command(OUTPUT ${VOLTRIX_WINDOWS_ZIP}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${VOLTRIX_WINDOWS_ZIP}
        COMMAND ${VOLTRIX_ZIP} -q -j -X ${VOLTRIX_WINDOWS_ZIP} ${stage_files}
        DEPENDS ${stage_files}
        COMMENT "Zipping ${VOLTRIX_WINDOWS_ZIP}")
    add_custom_command(OUTPUT ${VOLTRIX_WINDOWS_SETUP}
        COMMAND ${VOLTRIX_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${VOLTRIX_PACKAGE_STAGE}
                -DOUTFILE=${VOLTRIX_WINDOWS_SETUP} ${CMAKE_SOURCE_DIR}/packaging/windows/voltrix.nsi
        DEPENDS ${stage_files} ${CMAKE_SOURCE_DIR}/packaging/windows/voltrix.nsi
        COMMENT "Building the installer ${VOLTRIX_WINDOWS_SETUP}")
    add_custom_target(windows-package DEPENDS ${VOLTRIX_WINDOWS_ZIP} ${VOLTRIX_WINDOWS_SETUP})
else()
    add_custom_target(windows-package
        COMMAND ${CMAKE_COMMAND} -E echo
                "windows-package needs makensis and zip (Debian nsis, zip) and the Linux build (VOLTRIX_HOST_BUILD)"
        COMMAND ${CMAKE_COMMAND} -E false)
endif()
