#!/usr/bin/env bash
# The window as the installer puts it in Program Files: a silent install in
# the window tests' Wine prefix, the driver's programming and failed-verify
# cases against the installed voltrix.exe, then a silent uninstall that
# must leave the program folder gone.
#   installed_window.sh WINE_RUN SETUP DRIVER
set -euo pipefail
run=$1
setup=$2
driver=$3
folder="$WINEPREFIX/drive_c/Program Files/voltrix"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$run" "$setup" /S
status=0
VOLTRIX_WINDOW_EXE='C:\Program Files\voltrix\voltrix.exe' \
    "$run" "$driver" --gtest_filter='*ProgramsAndVerifies*:*AFailedVerify*' || status=$?

# The uninstaller runs a copy of itself and returns at once; run the copy
# here so the script waits for it.
cp "$folder/uninstall.exe" "$work/uninstall.exe"
"$run" cmd /c "Z:${work//\//\\}\\uninstall.exe /S _?=C:\\Program Files\\voltrix"
if [ -e "$folder" ]; then
    echo "installed_window.sh: the uninstaller left $folder behind" >&2
    status=1
fi
exit "$status"
