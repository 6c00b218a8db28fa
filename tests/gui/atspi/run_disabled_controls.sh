#!/usr/bin/env bash
# The accessibility check of a running operation: the window on a virtual
# board in its own X server (Xvfb) and D-Bus session with the AT-SPI bus,
# read by disabled_controls.py. Usage: run_disabled_controls.sh VOLTRIX VOLTRIX_CLI
set -euo pipefail
voltrix=$1
cli=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config" "$work/cache" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
cd "$work"
head -c 1048576 /dev/urandom > image.bin
# Setup #1 picks the 27C080 (its place in the device list) and the image.
# The list's lines are the devices in list order (a leading number, when
# the list gives one, is that place).
line=$("$cli" devices | grep -n -E '(^|[0-9] +)Eprom 27C080( {2,}|$)' | head -1)
number=${line%%:*}
rest=${line#*:}
if [[ $rest =~ ^[[:space:]]*([0-9]+)[[:space:]] ]]; then
    index=${BASH_REMATCH[1]}
else
    index=$((number - 1))
fi
printf 'SetupName = atspi\r\nsFILE = %s\r\nDevice.Index = %d\r\n' "$work/image.bin" "$index" > VXSetup1.INI
# The programming must outlast the reading of every control's state (the
# window answers between repaints, some 30 a second): extra pulses per byte
# make it long enough; a sanitizer build is slow enough without them.
fault=pulses:20
if ldd "$voltrix" | grep -q libasan; then
    fault=none
fi
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    /usr/bin/python3 \
    "$here/disabled_controls.py" "$voltrix" "$work/image.bin" "$fault"
