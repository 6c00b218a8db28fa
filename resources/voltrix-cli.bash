# bash completion for voltrix-cli: options, commands, devices and chips.
_voltrix_cli_parts() {
    # The part numbers of the catalog rows that are open (the NAME column of
    # rows whose STATE is not N/A), as devices and chips are named; with
    # "erasable" only the rows erase takes (flash, parallel and serial EEPROM), with
    # "flash" only the flash rows (id), with "all" the closed rows too (info).
    local types='.*' closed=' N/A - '
    [[ ${1-} == erasable ]] && types='^(flash|EEPROM|serial EEPROM)$'
    [[ ${1-} == flash ]] && types='^flash$'
    [[ ${1-} == all ]] && closed='^$'
    voltrix-cli devices 2>/dev/null | grep -v -- "$closed" | sed -E 's/  +/\t/g' |
        awk -F'\t' -v types="$types" 'NR > 1 && $3 ~ types { print $2 }' |
        tr ' ' '\n' | grep -E '^[A-Z0-9]*[0-9][A-Z0-9]*$' | grep -E '.{4,}' | sort -u
}

_voltrix_cli() {
    local cur prev words cword
    _init_completion -s 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
        # --opt=value: the value after the =.
        if [[ $cur == --*=* ]]; then
            prev=${cur%%=*}
            cur=${cur#*=}
        elif [[ $cur == = && $prev == --* ]]; then
            cur=""
        elif [[ $prev == = ]]; then
            prev=${COMP_WORDS[COMP_CWORD - 2]}
        fi
    }
    local commands="devices select info detect read blank verify program erase id show hexdump sum"
    local options="--board --socket --chip --fault --trace --speed --voltage --lane --offset
                   --format --length --log --allow-size-mismatch --yes --quiet --verbose --json
                   --progress --fast --help --version"
    # The options that take a value: their value is no command.
    local valued="--board|--socket|--chip|--fault|--trace|--speed|--voltage|--lane|--offset|--format|--length|--log|--sector|--range"

    case $prev in
        --board)
            COMPREPLY=($(compgen -W "auto none direct ppdev ppdev:/dev/parport0 virtual
                virtual:4 virtual:5 virtual:6 virtual@278 virtual@378 virtual@3BC" -- "$cur"))
            return ;;
        --chip)
            COMPREPLY=($(compgen -W "none $(_voltrix_cli_parts)" -- "${cur^^}"))
            return ;;
        --voltage)
            COMPREPLY=($(compgen -W "5 12.5 21 25" -- "$cur"))
            return ;;
        --lane)
            COMPREPLY=($(compgen -W "both hi low" -- "$cur"))
            return ;;
        --format)
            COMPREPLY=($(compgen -W "bin ihex srec" -- "$cur"))
            return ;;
        --fault)
            # Every fault some virtual chip takes; the chip's own list comes
            # with the error when one does not fit it.
            COMPREPLY=($(compgen -W "empty pulses: weak: stuck: not-erased not-erased: vpp:
                silent stop-ack: write-protect slow-write stuck-page: protected wrong-id: slow
                protected-sector: slow-erase: preempt:mark preempt:check preempt:wait:" -- "$cur"))
            compopt -o nospace 2>/dev/null
            return ;;
        --socket | --trace | --log)
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --speed | --offset | --length | --sector | --range)
            return ;;
    esac

    # The command and how many of its arguments are already there; an
    # option's value (--chip 27C256, --lane=hi) is neither.
    local i command="" argc=0
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} =~ ^($valued)$ ]]; then
            ((i++))
            [[ ${words[i]} == = ]] && ((i++))
            continue
        fi
        case ${words[i]} in
            -* | =) ;;
            *)
                if [[ -z $command ]]; then command=${words[i]}; else ((argc++)); fi ;;
        esac
    done

    if [[ $cur == -* ]]; then
        [[ $command == program ]] && options+=" --blank-check --verify --no-verify --no-id-check --erase --erase=sectors"
        [[ $command == erase ]] && options+=" --sector --no-id-check"
        [[ $command =~ ^(read|blank|verify|program)$ ]] && options+=" --range"
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
        "")
            COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        erase)
            ((argc == 0)) && COMPREPLY=($(compgen -W "$(_voltrix_cli_parts erasable)" -- "${cur^^}")) ;;
        id)
            ((argc == 0)) && COMPREPLY=($(compgen -W "$(_voltrix_cli_parts flash)" -- "${cur^^}")) ;;
        info)
            ((argc == 0)) && COMPREPLY=($(compgen -W "$(_voltrix_cli_parts all)" -- "${cur^^}")) ;;
        select | blank | read | verify | program | show | sum)
            if ((argc == 0)); then
                COMPREPLY=($(compgen -W "$(_voltrix_cli_parts)" -- "${cur^^}"))
            elif ((argc == 1)) && [[ $command =~ ^(read|verify|program|sum)$ ]]; then
                COMPREPLY=($(compgen -f -- "$cur"))
            fi ;;
        hexdump)
            ((argc == 0)) && COMPREPLY=($(compgen -f -- "$cur")) ;;
    esac
}
complete -F _voltrix_cli voltrix-cli
