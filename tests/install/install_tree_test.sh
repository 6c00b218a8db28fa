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

# As make install does it: the programs without their debugging information.
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

for f in bin/voltrix-cli share/voltrix/voltrix5.html share/man/man1/voltrix-cli.1.gz \
         share/man/man1/voltrix.1.gz share/bash-completion/completions/voltrix-cli \
         share/zsh/vendor-completions/_voltrix-cli share/fish/vendor_completions.d/voltrix-cli.fish \
         share/voltrix/init.wav share/voltrix/done.wav share/voltrix/slide.wav \
         share/voltrix/ok.wav share/voltrix/error.wav; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
if [ -f "$prefix/bin/voltrix" ]; then
    for f in share/applications/voltrix.desktop share/icons/hicolor/scalable/apps/voltrix.svg; do
        [ -f "$prefix/$f" ] || fail "$f is not installed"
    done
    desktop-file-validate "$prefix/share/applications/voltrix.desktop" || fail "desktop entry"
    grep -qx "MimeType=text/x-ihex;text/x-srecord;" "$prefix/share/applications/voltrix.desktop" ||
        fail "the desktop entry declares no load-file types"
    [ -f "$prefix/share/mime/packages/voltrix.xml" ] || fail "the load-file types are not defined"
    # Both programs answer -V as --version, without a display.
    window=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/voltrix" -V) ||
        fail "voltrix -V"
    [ "$window" = "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$prefix/bin/voltrix" --version)" ] || fail "voltrix -V: $window"
fi
if ls "$prefix/bin" | grep -qv '^voltrix'; then
    fail "bin holds more than the programs: $(ls "$prefix/bin" | tr '\n' ' ')"
fi
for page in voltrix-cli.1 voltrix.1; do
    text=$(gzip -dc "$prefix/share/man/man1/$page.gz")
    grep -qE "@[A-Z_]+@" <<<"$text" && fail "$page not configured"
    # FILES names the folders of the prefix the page is installed under.
    grep -qF "$prefix/share/voltrix" <<<"$text" || fail "$page: FILES does not name $prefix"
done
for program in "$prefix"/bin/*; do
    file -L "$program" | grep -q ", stripped" || fail "$program is not stripped: $(file -L "$program")"
done
bash -n "$prefix/share/bash-completion/completions/voltrix-cli" || fail "bash completion"

before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
home=$work/home
mkdir "$home"
run() { env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/voltrix-cli" "$@"; }

[ "$(run -V)" = "$(run --version)" ] || fail "-V: $(run -V)"
[ "$(run --version)" = "voltrix-cli $(sed -n 's/^project(voltrix VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "$0")/../../CMakeLists.txt")" ] || fail "version: $(run --version)"
# Whole outputs first: grep -q leaving early would cut the pipe under the tool.
grep -q "Eprom 27C256" <<<"$(run devices)" || fail "devices"
printf 'ABCD' > "$work/f.bin"
grep -q "41424344" <<<"$(run hexdump "$work/f.bin")" || fail "hexdump"
run --board virtual --yes -q program 27C256 "$work/f.bin" --verify || fail "virtual program"
# A command on a real port (none here) keeps its port/model file in the
# user's config folder, never beside the installed program.
run --board none detect >/dev/null || true
[ -d "$home/.config/voltrix" ] || fail "no ~/.config/voltrix for the port/model file"

after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the run changed the prefix: $(diff <(echo "$before") <(echo "$after"))"
echo "install tree ok"
