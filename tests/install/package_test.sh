#!/usr/bin/env bash
# Builds the .deb from the build tree into a temporary folder and checks what
# it holds and what it depends on.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null) ||
    fail "cpack"
deb=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/voltrix-cli ./usr/share/voltrix/voltrix5.html ./usr/share/voltrix/ok.wav \
         ./usr/share/man/man1/voltrix-cli.1 ./usr/share/bash-completion/completions/voltrix-cli; do
    grep -q " $f\$" <<<"$contents" || fail "$f is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libc6" <<<"$depends" || fail "Depends: $depends"
if grep -q " ./usr/bin/voltrix\$" <<<"$contents"; then
    grep -q " ./usr/share/applications/voltrix.desktop\$" <<<"$contents" || fail "desktop entry"
    grep -q "libqt6widgets6" <<<"$depends" || fail "Depends: $depends"
fi
echo "package ok: $(basename "$deb")"
