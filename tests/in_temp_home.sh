#!/bin/sh
# Runs a program with its settings, data and runtime folders in a fresh temporary folder of its
# own, removed afterwards however the program ends, and answers the program's exit status.
home=$(mktemp -d "${TMPDIR:-/tmp}/velmar-home-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
trap 'exit 143' HUP INT TERM
mkdir -m 700 "$home/runtime" || exit 1
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" "$@"
