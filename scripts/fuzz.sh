#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for the given time.
#   scripts/fuzz.sh [seconds per target, default 300] [target name ...]
# VELMAR_BUILD_JOBS sets the parallel build jobs (all cores when unset). Seconds 0 only builds.
# Findings land in build/fuzz/findings/<target>/; the corpus grows in build/fuzz/corpus/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
shift || true
dir="$root/build/fuzz"
# The same sanitizer settings as the tests: libraries' one-time caches are not findings.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# libFuzzer comes with clang's runtime libraries.
"$root/scripts/setup.sh" clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMAR_FUZZ=ON -DVELMAR_SANITIZE=ON -DVELMAR_TESTS=OFF -DVELMAR_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${VELMAR_BUILD_JOBS:-$(nproc)}" --target fuzz_all
# libFuzzer takes 0 seconds for no limit: here it means the build alone.
[ "$seconds" = 0 ] && exit 0

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi

status=0
for t in "${targets[@]}"; do
  corpus="$dir/corpus/$t"; findings="$dir/findings/$t"
  mkdir -p "$corpus" "$findings"
  echo "== $t: ${seconds}s"
  if ! "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -artifact_prefix="$findings/" \
       "$corpus" "$root/fuzz/seeds/$t"; then
    echo "== $t: finding in $findings" >&2
    status=1
  fi
done
exit $status
