#!/usr/bin/env bash
# The main job on a virtual model-6 board: program a sample image into a
# virtual 27C256 with blank check and verify, read the chip back into a new
# file and compare the two files byte for byte.
set -euo pipefail
build=${1:-build}
cli="$build/bin/voltrix-cli"
work=$(mktemp -d "${TMPDIR:-/tmp}/voltrix-demo-XXXXXX")
trap 'rm -rf "$work"' EXIT

socket="$work/socket.bin"
image="$work/sample.bin"
readback="$work/readback.bin"

# A 32 KB sample image of random bytes (every value, CR, LF, 1Ah included).
head -c 32768 /dev/urandom >"$image"

board=(--board virtual:6 --chip 27C256 --socket "$socket")

echo "== program 27C256 with blank check and verify"
"$cli" "${board[@]}" --yes program 27C256 "$image" --blank-check --verify

echo "== read 27C256 back"
"$cli" "${board[@]}" read 27C256 "$readback"

echo "== compare"
cmp "$image" "$readback"
echo "Round trip OK: $(stat -c %s "$readback") bytes read back match the image"
