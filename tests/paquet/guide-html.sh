#!/bin/bash
# Checks the guide's web page as the package installs it beside the guide's files: every link
# to a chapter reaches a heading or anchor of the page, every picture and linked file is
# there, and no Markdown was left unconverted (a table's rows, an HTML anchor dropped).
# Usage: guide-html.sh GUIDE.html GUIDE_FOLDER
set -eu
page=$1
dossier=$2
fautes=0
faute() {
    echo "$page : $1" >&2
    fautes=$((fautes + 1))
}
ids=$(grep -o ' id="[^"]*"' "$page" | sed 's/^ id="//; s/"$//')
# Links are percent-encoded (UTF-8), anchors are not: a browser decodes before matching.
for lien in $(grep -o 'href="#[^"]*"' "$page" | sed 's/^href="#//; s/"$//' | sort -u); do
    cible=$(printf '%b' "$(printf '%s' "$lien" | sed 's/%/\\x/g')")
    printf '%s\n' "$ids" | grep -qxF "$cible" || faute "le lien #$cible ne mène à rien"
done
for fichier in $(grep -o -e 'src="[^"]*"' -e 'href="[^"#:]*"' "$page" | sed 's/^[a-z]*="//; s/"$//' | sort -u); do
    [ -f "$dossier/$fichier" ] || faute "$fichier manque à côté du guide"
done
grep -q '^|' "$page" && faute "une ligne de tableau Markdown n'est pas convertie"
grep -q 'raw HTML omitted' "$page" && faute "une balise HTML du guide a été enlevée"
[ "$fautes" -eq 0 ]
