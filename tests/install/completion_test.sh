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
# erase and id offer only the rows they take, and their own options.
has "$(offers voltrix-cli erase X28)" X28C256 "erase: a parallel EEPROM"
has "$(offers voltrix-cli erase AM29)" AM29F010 "erase: a flash part"
lacks "$(offers voltrix-cli erase 27C)" 27C256 "erase: an EPROM"
has "$(offers voltrix-cli erase 24C)" 24C16 "erase: a serial EEPROM"
has "$(offers voltrix-cli id AM29)" AM29F040 "id: a flash part"
lacks "$(offers voltrix-cli id X28)" X28C256 "id: an EEPROM without identifier"
has "$(offers voltrix-cli erase AM29F010 --se)" --sector "erase --sector"
has "$(offers voltrix-cli erase AM29F010 --no)" --no-id-check "erase --no-id-check"
has "$(offers voltrix-cli program AM29F010 a.bin --no-i)" --no-id-check "program --no-id-check"
# --range on the commands that walk the chip, and on no other.
has "$(offers voltrix-cli blank 27C256 --ra)" --range "blank --range"
has "$(offers voltrix-cli read 27C256 out.bin --ra)" --range "read --range"
lacks "$(offers voltrix-cli show 27C256 --ra)" --range "show --range"
has "$(offers voltrix-cli program --range 0:1 27)" 27C256 "a device after --range's value"
has "$(offers voltrix-cli program AM29F010 a.bin --er)" --erase=sectors "program --erase=sectors"
# info takes the closed rows too; --format its three values.
has "$(offers voltrix-cli inf)" info "info"
has "$(offers voltrix-cli info 27)" 2716 "info: a closed row"
has "$(offers voltrix-cli info 27)" 27C256 "info: an open row"
has "$(offers voltrix-cli --format "")" ihex "--format"
has "$(offers voltrix-cli --format = s)" srec "--format="
has "$(offers voltrix-cli --format bin read 27C)" 27C256 "devices after --format VALUE"
# Every fault a virtual chip takes.
faults=$(offers voltrix-cli --fault "")
for fault in empty pulses: weak: stuck: not-erased vpp: silent stop-ack: write-protect slow-write \
    stuck-page: protected wrong-id: slow protected-sector: preempt:mark preempt:check preempt:wait:; do
    has "$faults" "$fault" "--fault"
done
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
    fished=$(fish -c "source $source_dir/resources/completion/voltrix-cli.fish
        complete -C 'voltrix-cli erase '" | cut -f1)
    has "$fished" X28C256 "fish: erase takes an EEPROM"
    lacks "$fished" 27C256 "fish: erase offers no EPROM"
fi
if command -v zsh >/dev/null; then
    zsh -n "$source_dir/resources/completion/_voltrix-cli" || fail "zsh completion"
fi
echo "completion ok"
