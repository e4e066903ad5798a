# bash completion for orvoctl: commands, options, interfaces and apply files.
_orvoctl()
{
    local cur prev words cword
    _init_completion || return

    local commands="list show set reboot default apply help"
    local common="--interface --timeout --json --verbose --help --version"
    case $prev in
        -i|--interface)
            local names addresses
            names=$(ls /sys/class/net 2>/dev/null)
            addresses=$(ip -o -4 addr show 2>/dev/null | awk '{split($4, a, "/"); print a[1]}')
            COMPREPLY=($(compgen -W "$names $addresses" -- "$cur"))
            return ;;
        -t|--timeout|--name|--ip|--mask|--gateway|--dns1|--dns2)
            return ;;
    esac

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -i|--interface|-t|--timeout|--name|--ip|--mask|--gateway|--dns1|--dns2) ((i++)) ;;
            -*) ;;
            *) command=${words[i]}; break ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$common" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $command in
        list) COMPREPLY=($(compgen -W "$common --csv" -- "$cur")) ;;
        show) COMPREPLY=($(compgen -W "$common --csv" -- "$cur")) ;;
        set) COMPREPLY=($(compgen -W "$common --name --dhcp --static --ip --mask --gateway --dns1 --dns2 --dry-run --yes" -- "$cur")) ;;
        reboot) COMPREPLY=($(compgen -W "$common" -- "$cur")) ;;
        default) COMPREPLY=($(compgen -W "$common --yes" -- "$cur")) ;;
        apply)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "$common --dry-run --yes" -- "$cur"))
            else
                _filedir csv
            fi ;;
    esac
} &&
    complete -F _orvoctl orvoctl
