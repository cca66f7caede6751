#!/usr/bin/env bash
# Configures and builds one build folder: "release" for running, "test" for the sanitized test build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
dir="$root/build/$kind"

case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMAR_SANITIZE=OFF -DVELMAR_TESTS=OFF -DVELMAR_BENCH=OFF) ;;
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DVELMAR_SANITIZE=ON -DVELMAR_TESTS=ON -DVELMAR_BENCH=ON
                 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g") ;;
  *) echo "usage: build.sh [release|test]" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
