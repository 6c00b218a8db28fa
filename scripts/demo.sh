#!/usr/bin/env bash
# The main job on the virtual board (filled in as the operations land).
set -euo pipefail
build=${1:-build}
cli="$build/bin/voltrix-cli"
"$cli" --board virtual:6 detect
"$cli" --board virtual:6 select 27C256
