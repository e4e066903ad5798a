# bash completion for orvoctl: commands, options, interfaces, fields and files.
_orvoctl()
{
    local cur prev words cword
    _init_completion || return

    local commands="list show set reboot default apply history help"
    local common="--interface --timeout --quiet --verbose --help"
    local fields="mac name mode ip mask gateway dns1 dns2 model vid pid"
    case $prev in
        -i|--interface)
            local names addresses
            names=$(ls /sys/class/net 2>/dev/null)
            addresses=$(ip -o -4 addr show 2>/dev/null | awk '{split($4, a, "/"); print a[1]}')
            COMPREPLY=($(compgen -W "$names $addresses" -- "$cur"))
            return ;;
        --fields)
            # A comma-separated list: complete the name after the last comma.
            local done="" last=$cur
            if [[ $cur == *,* ]]; then
                done=${cur%,*},
                last=${cur##*,}
            fi
            COMPREPLY=($(compgen -P "$done" -W "$fields" -- "$last"))
            compopt -o nospace 2>/dev/null
            return ;;
        --failed)
            _filedir csv
            return ;;
        -r|--retries)
            COMPREPLY=($(compgen -W "0 1 2 3 4 5" -- "$cur"))
            return ;;
        --mac|--last|--since)
            return ;;
        --restore)
            # The ids of the journal's entries, newest last.
            local journal=${XDG_DATA_HOME:-$HOME/.local/share}/orvo-netconfig/journal.jsonl
            [[ -r $journal ]] && COMPREPLY=($(compgen -W "$(sed -nE 's/.*"id":"([a-z0-9]+)".*/\1/p' "$journal" 2>/dev/null)" -- "$cur"))
            return ;;
        -t|--timeout|--name|--ip|--mask|--gateway|--dns1|--dns2)
            return ;;
    esac

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -i|--interface|-t|--timeout|-r|--retries|--name|--ip|--mask|--gateway|--dns1|--dns2|--fields|--failed|--mac|--last|--since|--restore) ((i++)) ;;
            -*) ;;
            *) command=${words[i]}; break ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$common --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    local json="--json --json-lines"
    case $command in
        list) COMPREPLY=($(compgen -W "$common $json --csv --no-header --fields" -- "$cur")) ;;
        show) COMPREPLY=($(compgen -W "$common $json --csv" -- "$cur")) ;;
        set) COMPREPLY=($(compgen -W "$common $json --failed --name --dhcp --static --ip --mask --gateway --dns1 --dns2 --dry-run --yes --retries" -- "$cur")) ;;
        reboot) COMPREPLY=($(compgen -W "$common $json --retries" -- "$cur")) ;;
        default) COMPREPLY=($(compgen -W "$common $json --yes --retries" -- "$cur")) ;;
        history) COMPREPLY=($(compgen -W "$common $json --mac --last --since --restore --failed --dry-run --yes --retries" -- "$cur")) ;;
        help) COMPREPLY=($(compgen -W "list show set reboot default apply history" -- "$cur")) ;;
        apply)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$common $json --failed --dry-run --yes --retries" -- "$cur"))
            else
                _filedir csv
                [[ -z $cur || $cur == - ]] && COMPREPLY+=(-)
            fi ;;
    esac
} &&
    complete -F _orvoctl orvoctl
