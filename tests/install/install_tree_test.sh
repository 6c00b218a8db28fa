#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed tool from
# a fresh home: everything lands where a desktop looks for it, the desktop
# entry is valid, and a run writes nothing into the prefix.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/voltrix-cli share/voltrix/voltrix5.html share/man/man1/voltrix-cli.1 \
         share/man/man1/voltrix.1 share/bash-completion/completions/voltrix-cli \
         share/voltrix/init.wav share/voltrix/done.wav share/voltrix/slide.wav \
         share/voltrix/ok.wav share/voltrix/error.wav; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
if [ -f "$prefix/bin/voltrix" ]; then
    for f in share/applications/voltrix.desktop share/icons/hicolor/scalable/apps/voltrix.svg; do
        [ -f "$prefix/$f" ] || fail "$f is not installed"
    done
    desktop-file-validate "$prefix/share/applications/voltrix.desktop" || fail "desktop entry"
fi
if ls "$prefix/bin" | grep -qv '^voltrix'; then
    fail "bin holds more than the programs: $(ls "$prefix/bin" | tr '\n' ' ')"
fi
grep -qE "@[A-Z_]+@" "$prefix/share/man/man1/voltrix-cli.1" && fail "manual page not configured"

before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
home=$work/home
mkdir "$home"
run() { env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/voltrix-cli" "$@"; }

[ "$(run --version)" = "voltrix-cli $(sed -n 's/^project(voltrix VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "$0")/../../CMakeLists.txt")" ] || fail "version: $(run --version)"
run devices > "$work/devices.txt" && grep -q "Eprom 27C256" "$work/devices.txt" || fail "devices"
printf 'ABCD' > "$work/f.bin"
run hexdump "$work/f.bin" | grep -q "41424344" || fail "hexdump"
run --board virtual --yes -q program 27C256 "$work/f.bin" --verify || fail "virtual program"
# A command on a real port (none here) keeps its port/model file in the
# user's config folder, never beside the installed program.
run --board none detect >/dev/null || true
[ -d "$home/.config/voltrix" ] || fail "no ~/.config/voltrix for the port/model file"

after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the run changed the prefix: $(diff <(echo "$before") <(echo "$after"))"
echo "install tree ok"
