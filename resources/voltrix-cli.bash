# bash completion for voltrix-cli: options, commands, devices and chips.
_voltrix_cli_parts() {
    # The part numbers of the catalog, as devices and chips are named.
    voltrix-cli devices 2>/dev/null | sed -E 's/  +/\t/g' | cut -f2 |
        tr ' ' '\n' | grep -E '^[A-Z0-9]*[0-9][A-Z0-9]*$' | grep -E '.{4,}' | sort -u
}

_voltrix_cli() {
    local cur prev words cword
    _init_completion -s 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    local commands="devices select detect read blank verify program erase id show hexdump"
    local options="--board --socket --chip --fault --trace --speed --voltage --lane
                   --yes --quiet --progress --help --version"

    case $prev in
        --board)
            COMPREPLY=($(compgen -W "auto none direct ppdev virtual virtual:4 virtual:5 virtual:6" -- "$cur"))
            return ;;
        --chip)
            COMPREPLY=($(compgen -W "none $(_voltrix_cli_parts)" -- "$cur"))
            return ;;
        --voltage)
            COMPREPLY=($(compgen -W "5 12.5 21 25" -- "$cur"))
            return ;;
        --lane)
            COMPREPLY=($(compgen -W "both hi low" -- "$cur"))
            return ;;
        --socket | --trace)
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --speed | --fault)
            return ;;
    esac

    # The command and how many of its arguments are already there.
    local i command="" argc=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --board | --socket | --chip | --fault | --trace | --speed | --voltage | --lane)
                ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then command=${words[i]}; else ((argc++)); fi ;;
        esac
    done

    if [[ $cur == -* ]]; then
        [[ $command == program ]] && options+=" --blank-check --verify --no-verify"
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
        "")
            COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        select | blank | erase | id | read | verify | program | show)
            if ((argc == 0)); then
                COMPREPLY=($(compgen -W "$(_voltrix_cli_parts)" -- "${cur^^}"))
            elif [[ $command == read || $command == verify || $command == program ]]; then
                COMPREPLY=($(compgen -f -- "$cur"))
            fi ;;
        hexdump)
            ((argc == 0)) && COMPREPLY=($(compgen -f -- "$cur")) ;;
    esac
}
complete -F _voltrix_cli voltrix-cli
