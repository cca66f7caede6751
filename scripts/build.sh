#!/usr/bin/env bash
# Configures and builds one build folder: "release" for running, "test" for the sanitized test build.
# VELMAR_BUILD_DIR and VELMAR_BUILD_JOBS override the folder (build/<kind>) and the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
dir=${VELMAR_BUILD_DIR:-"$root/build/$kind"}
jobs=${VELMAR_BUILD_JOBS:-$(nproc)}

# Debug information is line tables only (-g1): enough for sanitizer and debugger stack traces, at a
# fraction of the cost of full debug information.
case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
                 -DVELMAR_SANITIZE=OFF -DVELMAR_TESTS=OFF -DVELMAR_BENCH=OFF) ;;
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
                 -DVELMAR_SANITIZE=ON -DVELMAR_TESTS=ON -DVELMAR_BENCH=ON) ;;
  *) echo "usage: build.sh [release|test]" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
