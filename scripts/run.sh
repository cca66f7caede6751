#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments go to the program
# (default: the product switch /IA"Plexo").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
# The program needs a product code; like a desktop launcher, start the "Plexo" edition by default.
[ $# -eq 0 ] && set -- '/IA"Plexo"'
exec "$root/build/release/app/velmar" "$@"
