#!/usr/bin/env bash
# Re-records the behaviour corpus (tests/behaviour/expected/) from the build
# in folder $1 (default build): every run of tests/behaviour/cases.txt, its
# outputs, the files it wrote and its socket trace. Only for a change that
# is meant to alter what the program does; review `git diff --stat
# tests/behaviour/expected` before committing.
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target behaviour-record
git -C "$(dirname "$0")/.." status --short -- tests/behaviour/expected
