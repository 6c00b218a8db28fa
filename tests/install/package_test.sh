#!/usr/bin/env bash
# Builds the .deb from the build tree into a temporary folder, checks what it
# holds and what it depends on, has lintian check it, and unpacks it into a
# scratch root whose voltrix-cli runs.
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
         ./usr/share/man/man1/voltrix-cli.1.gz ./usr/share/man/man1/voltrix.1.gz \
         ./usr/share/bash-completion/completions/voltrix-cli \
         ./usr/share/zsh/vendor-completions/_voltrix-cli \
         ./usr/share/fish/vendor_completions.d/voltrix-cli.fish \
         ./usr/share/doc/voltrix/copyright ./usr/share/doc/voltrix/changelog.Debian.gz \
         ./usr/share/lintian/overrides/voltrix; do
    grep -q " $f\$" <<<"$contents" || fail "$f is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libc6" <<<"$depends" || fail "Depends: $depends"
if grep -q " ./usr/bin/voltrix\$" <<<"$contents"; then
    grep -q " ./usr/share/applications/voltrix.desktop\$" <<<"$contents" || fail "desktop entry"
    grep -q "libqt6widgets6" <<<"$depends" || fail "Depends: $depends"
fi

# lintian, where installed: no error and no warning.
if command -v lintian >/dev/null; then
    status=0
    report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
    report=$(grep -v "running with root privileges" <<<"$report" || true)
    [ "$status" = 0 ] || fail "lintian ($status): $report"
    if grep -qE "^[EW]: " <<<"$report"; then fail "lintian: $report"; fi
fi

# Unpacked into a scratch root, the tool runs and finds its own files.
root=$work/root
dpkg -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
[ "$("$root/usr/bin/voltrix-cli" --version)" = "voltrix-cli ${version%-*}" ] ||
    fail "voltrix-cli --version in the unpacked package: $("$root/usr/bin/voltrix-cli" --version)"
gzip -dc "$root/usr/share/man/man1/voltrix-cli.1.gz" | grep -q "^\.I /usr/share/voltrix$" ||
    fail "the manual page names the files under /usr"
echo "package ok: $(basename "$deb")"
