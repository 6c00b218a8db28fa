#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, headless, in the
# Wine prefix of the build (WINEPREFIX, default: wine-prefix beside the
# program's bin folder). The prefix is made on the first run, once, even
# when several programs start together.
set -euo pipefail

program=$1
shift
wine=${VOLTRIX_WINE:-}
if [ -z "$wine" ]; then
    for candidate in wine64 /usr/lib/wine/wine64 wine; do
        if command -v "$candidate" >/dev/null 2>&1; then
            wine=$candidate
            break
        fi
    done
fi
if [ -z "$wine" ]; then
    echo "wine-run.sh: Wine is not installed (Debian package wine64)" >&2
    exit 127
fi

if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX="$(cd "$(dirname "$program")/.." && pwd)/wine-prefix"
fi
export WINEPREFIX
export WINEDEBUG=-all
# No window system: console programs only, and no dialog from Wine itself;
# a window test runs on a display of its own and says so.
if [ -z "${VOLTRIX_WINE_KEEP_DISPLAY:-}" ]; then
    unset DISPLAY WAYLAND_DISPLAY
fi
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            "$wine" wineboot -i >/dev/null 2>&1 || true
            "$(dirname "$(command -v "$wine")")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
        fi
    ) 9>"$WINEPREFIX.lock"
fi

exec "$wine" "$program" "$@"
