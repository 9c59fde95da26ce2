# Sourced, from the root of the work tree, by the scripts that build in it, once the packages
# are installed:
#     . scripts/proprietaire.sh
#     devient_proprietaire "$@"
#
# Run by root in a work tree that belongs to another user (su -c scripts/demarre), the script
# starts again as that user, so that what it writes in the tree is the owner's even when it is
# interrupted, and neither the compiler nor the tests run as root (as root, a test of a file
# that may not be read would read it). Files left to root by earlier runs are given back first.
# Run by a user in a tree holding files of root, it stops and says how to get them back.

devient_proprietaire() {
    proprietaire=$(stat -c %u .)
    groupe=$(stat -c %g .)
    script="$PWD/scripts/$(basename "$0")"
    if [ "$(id -u)" -eq 0 ]; then
        [ "$proprietaire" -eq 0 ] && return 0
        find . -xdev -uid 0 -exec chown -h "$proprietaire:$groupe" {} +
        compte=$(getent passwd "$proprietaire" || true)
        if [ -n "$compte" ]; then
            # su and sudo leave root's HOME: the owner's caches and settings go to theirs.
            HOME=$(echo "$compte" | cut -d: -f6)
            USER=$(echo "$compte" | cut -d: -f1)
            LOGNAME=$USER
            export HOME USER LOGNAME
            groupe=$(echo "$compte" | cut -d: -f4)
            groupes=--init-groups
        else
            groupes=--clear-groups
        fi
        echo "Suite en tant que propriétaire du dossier (${USER:-$proprietaire})."
        exec setpriv --reuid="$proprietaire" --regid="$groupe" "$groupes" -- "$script" "$@"
    fi
    a_root=$(find . -xdev -uid 0 -print -quit)
    [ -z "$a_root" ] && return 0
    cat >&2 <<FIN

Des fichiers de ce dossier appartiennent à root (par exemple $a_root),
sans doute laissés par une commande lancée en root : vous ne pouvez pas les remplacer.
Pour les reprendre, lancez une fois, avec le mot de passe de root :
    su -c 'chown -R $(id -un): $PWD'
(ou, si vous avez sudo : sudo chown -R $(id -un): $PWD)
puis relancez votre commande en tant que vous-même.
FIN
    exit 1
}
