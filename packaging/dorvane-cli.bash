# Bash completion for dorvane-cli. The commands and their options are read from
# "dorvane-cli help", so the completion always matches the program installed.
_dorvane_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local program=${COMP_WORDS[0]}
    local help
    help=$("$program" help 2>/dev/null) || return
    if [ "$COMP_CWORD" -eq 1 ]; then
        local commands
        commands=$(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$help")
        mapfile -t COMPREPLY < <(compgen -W "$commands help --help --version" -- "$cur")
        return
    fi
    if [[ $cur == -* ]]; then
        local usage options
        usage=$(grep -m1 "^  ${COMP_WORDS[1]} " <<<"$help")
        options=$(grep -o -- '--[a-z][a-z-]*' <<<"$usage")
        if [[ $usage == *QUERY-OPTIONS* ]]; then
            options+=" --where --condition --or-condition"
        fi
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _dorvane_cli dorvane-cli
