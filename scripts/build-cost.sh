#!/usr/bin/env bash
# Prints what a clean sanitized test build costs: wall time, CPU time (user + sys) and the lines
# of C++ it builds. It builds in a fresh folder with the compiler cache off, so the figures are
# those of a clean clone in CI.
#   scripts/build-cost.sh [parallel jobs, default: all cores]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
dir=$(mktemp -d "${TMPDIR:-/tmp}/velmar-build-cost.XXXXXX")
trap 'rm -rf "$dir"' EXIT

export CCACHE_DISABLE=1
times="$dir/times"
/usr/bin/time -f '%e %U %S' -o "$times" \
  env VELMAR_BUILD_DIR="$dir/test" VELMAR_BUILD_JOBS="$jobs" "$root/scripts/build.sh" test >/dev/null

read -r wall user sys < "$times"
lines=$(cd "$root" && git ls-files -- '*.cpp' '*.h' '*.hxx' | xargs cat | wc -l)
awk -v w="$wall" -v u="$user" -v s="$sys" -v l="$lines" -v j="$jobs" 'BEGIN {
  printf "wall time:  %.0f s (%d jobs)\n", w, j
  printf "CPU time:   %.0f s (user %.0f + sys %.0f)\n", u + s, u, s
  printf "C++ lines:  %d\n", l
}'
