#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" test

export QT_QPA_PLATFORM=offscreen
# The leak checker's walk of dynamically loaded modules' thread-local blocks crashes on a bogus
# block once the print plugin's libraries are loaded ("Tracer caught signal 11"); not tracking
# those blocks can only report more, never hide a leak of ours.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$root/build/test"
# Many tests wait on timers and child processes rather than the processor: run twice as many
# suites as there are cores.
ctest --output-on-failure -j "$(( $(nproc) * 2 ))" "$@"
