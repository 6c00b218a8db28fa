#!/usr/bin/env bash
# Opens the window on the virtual board: a VOLTRIX-6 with a 27C256 in the
# socket. The chip's contents are kept in a socket file between runs.
# Usage: scripts/gui.sh BUILD_DIR [more voltrix options]
set -euo pipefail

build="${1:-build}"
shift || true
exe="$build/bin/voltrix"
if [ ! -x "$exe" ]; then
    echo "gui.sh: $exe not found; build first (make build)" >&2
    exit 1
fi

cache="${XDG_CACHE_HOME:-$HOME/.cache}/voltrix"
if ! mkdir -p "$cache" 2>/dev/null; then
    cache="$build"
fi
socket="$cache/virtual-27C256.bin"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "gui.sh: no display; set DISPLAY or run under xvfb-run" >&2
    exit 1
fi

exec "$exe" --board virtual:6 --chip 27C256 --socket "$socket" "$@"
