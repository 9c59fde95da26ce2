#!/bin/sh
# Renders a manual page as man shows it and fails on any warning of the formatter, and
# checks that its NOM section gives the one-line summary that apropos and whatis list.
# Usage: page-manuel.sh PAGE
set -eu
avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
if [ -n "$avertissements" ]; then
    printf '%s\n' "$avertissements" >&2
    exit 1
fi
lexgrog "$1" >/dev/null
