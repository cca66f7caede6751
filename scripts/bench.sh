#!/usr/bin/env bash
# Builds the benchmarks in Release (build/release-bench), runs the speed goals and prints one line
# per goal: its name, the measured ratio, the goal and whether it is met.
#   scripts/bench.sh [extra velmar_bench arguments, e.g. --benchmark_repetitions=5]
#
# How a benchmark becomes a goal (no change to this script is needed to add one):
#   - its name starts with "Goal/" (BENCHMARK(...)->Name("Goal/Area/What"));
#   - it times both sides in the same run and sets two counters:
#       state.counters["ratio"]  the measured ratio of the two sides;
#       state.counters["goal"]   what the ratio must reach.
#   - A goal below 1 is a share of the baseline's speed that the ratio must reach or pass
#     (0.5: at least half the baseline's throughput). A goal of 1 or more is a slowdown the
#     ratio must not exceed (1.5: at most one and a half times the baseline's time). A counter
#     "at_most" (1 or 0) states the direction where this rule does not fit.
# With repetitions, the median of each goal is printed. JOBS sets the build's parallel jobs
# (default 4).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/release-bench"

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_SANITIZE=OFF \
  -DVELMAR_TESTS=OFF -DVELMAR_BENCH=ON >/dev/null
cmake --build "$dir" -j "${JOBS:-4}" --target velmar_bench >/dev/null

# Each area of goals (the name's part after "Goal/") runs in a process of its own, so that a goal
# measures the same wherever it stands in the list: after all the others in one process, a goal
# ran in the caches and the heap that they left behind and was timed up to 1.75 times slower than
# alone for the same instructions. The files earlier areas wrote reach the disk before an area
# starts, so that their writing back does not fall into its flushes.
bench="$dir/bench/velmar_bench"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
areas=$("$bench" --benchmark_list_tests --benchmark_filter='^Goal/' | awk -F/ '!seen[$2]++ { print $2 }')
outputs=()
for area in $areas; do
  outputs+=("$results/$area.json")
  sync
  "$bench" --benchmark_filter="^Goal/$area(/|\$)" --benchmark_out="${outputs[-1]}" \
    --benchmark_out_format=json "$@" >&2
done

# The JSON report holds one field a line; each benchmark entry ends with a line "}" or "},".
awk '
  function field(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
  /^ *"benchmarks": *\[/ { inside = 1; next }
  !inside { next }
  /^ *"name":/           { name = field($0) }
  /^ *"run_type":/       { type = field($0) }
  /^ *"aggregate_name":/ { aggregate = field($0) }
  /^ *"ratio":/          { ratio = field($0) }
  /^ *"goal":/           { goal = field($0) }
  /^ *"at_most":/        { atMost = field($0) }
  /^ *"error_message":/  { failed = field($0) }
  /^ *},?$/ {
    if (name != "" && goal != "") {
      n++; names[n] = name; types[n] = type; aggregates[n] = aggregate
      ratios[n] = ratio; goals[n] = goal; atMosts[n] = atMost; errors[n] = failed
      if (type == "aggregate") hasAggregates = 1
    }
    name = type = aggregate = ratio = goal = atMost = failed = ""
  }
  END {
    missed = 0
    for (i = 1; i <= n; i++) {
      if (index(names[i], "Goal/") != 1) continue
      if (hasAggregates && !(types[i] == "aggregate" && aggregates[i] == "median")) continue
      shown = names[i]; sub(/_median$/, "", shown)
      while (sub(/\/(real_time|manual_time|(iterations|repeats|threads):[0-9]+)$/, "", shown)) {}
      if (errors[i] != "") { printf "%-60s failed: %s\n", shown, errors[i]; missed++; continue }
      upper = (atMosts[i] != "") ? (atMosts[i] + 0 != 0) : (goals[i] + 0 >= 1)
      met = upper ? (ratios[i] + 0 <= goals[i] + 0) : (ratios[i] + 0 >= goals[i] + 0)
      if (!met) missed++
      printf "%-60s ratio %8.3f  goal %s %-6g %s\n", shown, ratios[i], (upper ? "<=" : ">="), goals[i],
             (met ? "met" : "MISSED")
    }
    if (n == 0) print "no Goal/ benchmarks ran"
    exit missed > 0
  }
' "${outputs[@]}"
