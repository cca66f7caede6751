#!/usr/bin/env bash
# The layer check on two small trees: one whose includes point only down, and one with an include
# that points up and a circle through a header's source across two folders. Each must be found
# and named, and only the faulty tree may fail the check.
# usage: check_layers_test.sh <path of check_layers.sh>
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {   # expect <what> <pattern> <text>
    if ! grep -qF -- "$2" <<<"$3"; then
        echo "FAIL: $1: no line \"$2\" in:"; echo "$3"; failures=$((failures + 1))
    fi
}

tree() {   # tree <folder> <file>=<included file>,... : makes and stages the files
    local root=$1; shift
    git init -q "$root"
    for spec in "$@"; do
        local file=${spec%%=*} includes=${spec#*=}
        mkdir -p "$root/$(dirname "$file")"
        : >"$root/$file"
        IFS=, read -ra list <<<"$includes"
        for name in "${list[@]}"; do [ -n "$name" ] && echo "#include \"$name\"" >>"$root/$file"; done
    done
    git -C "$root" add -A
}

tree "$work/clean" controller/record.h=platform/window.h controller/record.cpp=controller/record.h \
    explorer/view.h=controller/record.h,platform/window.h platform/window.h=
output=$(bash "$check" "$work/clean"); status=$?
[ "$status" -eq 0 ] || { echo "FAIL: a clean tree fails ($status)"; failures=$((failures + 1)); }
expect "clean tree" "Includes from a lower folder to a higher one: 0" "$output"
expect "clean tree" "Largest include circle: none" "$output"

# record.cpp carries out record.h and includes the view, whose header includes record.h: a
# circle of three files over two folders, and an include up from the controller. The platform
# header reaching the controller is the other include up.
tree "$work/faulty" platform/window.h=controller/record.h controller/record.h= \
    controller/record.cpp=controller/record.h,explorer/view.h explorer/view.h=controller/record.h
output=$(bash "$check" "$work/faulty"); status=$?
[ "$status" -eq 1 ] || { echo "FAIL: a faulty tree answers $status"; failures=$((failures + 1)); }
expect "faulty tree" "Includes from a lower folder to a higher one: 2" "$output"
expect "faulty tree" "platform/window.h:1: platform (layer 0) includes controller/record.h (controller, layer 4)" "$output"
expect "faulty tree" "controller/record.cpp:2: controller (layer 4) includes explorer/view.h (explorer, layer 5)" "$output"
expect "faulty tree" "Largest include circle: 3 files in 2 folders (controller 2, explorer 1)" "$output"

[ "$failures" -eq 0 ] && echo "check_layers: all cases pass"
exit $((failures > 0))
