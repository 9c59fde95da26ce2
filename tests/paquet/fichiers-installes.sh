#!/bin/sh
# Installs the build into a temporary folder as the package does (prefix /usr) and compares
# the files installed with those the package must hold; the programs must be executable,
# nothing else, and the metainfo must agree with the installed menu entry.
# Usage: fichiers-installes.sh BUILD_FOLDER
set -eu
construction=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
DESTDIR="$dossier/racine" cmake --install "$construction" --prefix /usr >/dev/null
(cd "$dossier/racine" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$dossier/installes"
"$(dirname "$0")/../../paquet/liste-attendue" >"$dossier/attendus"
diff -u "$dossier/attendus" "$dossier/installes"
executables=$(cd "$dossier/racine" && find . -type f -perm /111 | sed 's|^\./||' | LC_ALL=C sort)
if [ "$executables" != "$(printf 'usr/bin/controle\nusr/bin/controle-export')" ]; then
    echo "Exécutables installés : $executables" >&2
    exit 1
fi
appstreamcli validate-tree --no-net "$dossier/racine" >/dev/null
