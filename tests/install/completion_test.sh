#!/usr/bin/env bash
# The bash completion of voltrix-cli against the build's tool: what it offers
# for a few command lines.
set -uo pipefail
build=$1
source_dir=$(dirname "$0")/../..
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export PATH=$build/bin:$PATH
# shellcheck source=/dev/null
source "$source_dir/resources/voltrix-cli.bash"

# offers WORDS...: the completions for the last word of the command line.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _voltrix_cli
    printf '%s\n' "${COMPREPLY[@]}"
}
has() { grep -qx -- "$2" <<<"$1" || fail "$3: no \"$2\" in: $(echo $1)"; }
lacks() { grep -qx -- "$2" <<<"$1" && fail "$3: \"$2\" offered"; return 0; }

has "$(offers voltrix-cli s)" sum "commands"
has "$(offers voltrix-cli --o)" --offset "options"
has "$(offers voltrix-cli --json --o)" --offset "options after an option"
# An option's value is not the command: the device comes next.
has "$(offers voltrix-cli --chip 27C256 blank 27C)" 27C256 "devices after --chip NAME"
has "$(offers voltrix-cli --lane hi program 27C256 --bl)" --blank-check "program's own options"
# Only the rows that are open.
lacks "$(offers voltrix-cli select 27)" 2716 "a closed row"
has "$(offers voltrix-cli select 27)" 27C256 "an open row"
# --board=FORM as bash splits it at the =.
has "$(offers voltrix-cli --board = vir)" virtual:5 "--board="
has "$(offers voltrix-cli --board=vir)" virtual@3BC "--board=FORM in one word"

# fish and zsh, where installed: the files parse, and fish offers the same.
if command -v fish >/dev/null; then
    fish -n "$source_dir/resources/completion/voltrix-cli.fish" || fail "fish completion"
    fished=$(fish -c "source $source_dir/resources/completion/voltrix-cli.fish
        complete -C 'voltrix-cli s'; complete -C 'voltrix-cli select 27'" | cut -f1)
    has "$fished" sum "fish: commands"
    has "$fished" 27C256 "fish: an open row"
    lacks "$fished" 2716 "fish: a closed row"
fi
if command -v zsh >/dev/null; then
    zsh -n "$source_dir/resources/completion/_voltrix-cli" || fail "zsh completion"
fi
echo "completion ok"
