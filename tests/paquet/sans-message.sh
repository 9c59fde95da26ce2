#!/bin/sh
# Runs a checker and fails when it fails or says anything at all, warnings and hints
# included. Usage: sans-message.sh COMMAND [ARGUMENT]...
set -u
sortie=$("$@" 2>&1)
code=$?
if [ "$code" -ne 0 ] || [ -n "$sortie" ]; then
    printf '%s\n' "$sortie"
    echo "($* : code $code)" >&2
    exit 1
fi
