#!/bin/bash
# Runs the bash completion of controle-export as bash would on Tab, on a few command lines,
# and compares what it offers.
# Usage: completion.sh COMPLETION_FILE CONTROLE_EXPORT
# Not under set -e: bash-completion's own functions rely on failing tests.
source /usr/share/bash-completion/bash_completion || exit 1
source "$1" || exit 1
# _parse_help runs the command by its name: the one just built.
PATH="$(cd "$(dirname "$2")" && pwd):$PATH"
dossier=$(mktemp -d) || exit 1
trap 'rm -rf "$dossier"' EXIT
cd "$dossier" || exit 1
touch releve.txt releve_chk.TXT autre.txt
mkdir rangement

fautes=0
# attend LINE OFFERED: completes LINE (as typed, up to the cursor at its end) and compares
# the sorted offers, separated by blanks, with OFFERED.
attend() {
    local COMP_LINE=$1 COMP_POINT=${#1} COMP_WORDS COMP_CWORD COMPREPLY=()
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _controle_export controle-export "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local offert
    offert=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | xargs)
    if [[ $offert != "$2" ]]; then
        echo "« $1 » : offert « $offert », attendu « $2 »" >&2
        fautes=$((fautes + 1))
    fi
}

attend "controle-export --" "--brut --format-date --help --json --sans-copie --separateur-date --version"
attend "controle-export --s" "--sans-copie --separateur-date"
attend "controle-export --format-date " "MM/dd/yyyy dd.MM.yyyy dd/MM/yyyy yyyy-MM-dd"
attend "controle-export --separateur-date " ""
attend "controle-export rel" "releve.txt releve_chk.TXT"
attend "controle-export --json a" "autre.txt"
attend "controle-export --brut r" "rangement releve.txt releve_chk.TXT"
exit $((fautes > 0))
