#!/usr/bin/env bash
# Builds and runs the engine benchmarks, then prints a table of ratios:
# evaluation against hand-written long double code and muparser, compilation
# against muparser's parse, and the costliest texts of up to 255 characters;
# then a tick on the windows, the core's generations per second and the
# start-up time.
# Ratios, not absolute times, are what to compare: the machines are shared.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --screenshots >/dev/null
# A build folder of its own, so that the tests' build keeps its options.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=ON >/dev/null
cmake --build build-bench >/dev/null
out=$(mktemp)
build-bench/bench/bench_engine --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" \
  --benchmark_repetitions="${BENCH_REPETITIONS:-3}" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$out"
awk -F, '
  NR > 1 {
    name = $1; gsub(/"/, "", name)
    if (name ~ /_median$/) { sub(/_median$/, "", name); t[name] = $4; median[name] = 1 }
    else if (name !~ /_(mean|stddev|cv)$/ && !median[name]) t[name] = $4
  }
  END {
    printf "%-6s %12s %12s %12s %10s %10s\n", "eval", "tolvane ns", "hand ns", "muparser ns", "x hand", "x muparser"
    for (i = 1; i <= 8; i++) {
      f = "F" i; a = t["Eval/" f "/tolvane"]; h = t["Eval/" f "/hand"]; m = t["Eval/" f "/muparser"]
      printf "%-6s %12.1f %12.1f %12s %10.2f %10s\n", f, a, h, (m ? sprintf("%.1f", m) : "-"), a / h, (m ? sprintf("%.2f", a / m) : "-")
    }
    printf "\n%-6s %12s %12s %10s\n", "compile", "tolvane us", "muparser us", "x muparser"
    for (i = 1; i <= 8; i++) {
      f = "F" i; a = t["Compile/" f "/tolvane"]; m = t["Compile/" f "/muparser"]
      printf "%-6s %12.2f %12s %10s\n", f, a, (m ? sprintf("%.2f", m) : "-"), (m ? sprintf("%.2f", a / m) : "-")
    }
    printf "\n%-44s %12s\n", "up to 255 characters", "compile us"
    for (n in t) if (n ~ /^BM_Compile\//) { s = n; sub(/^BM_Compile\//, "", s); printf "%-44s %12.1f\n", s, t[n] }
  }' "$out"
rm -f "$out"

echo
echo "one tick at the largest settings (population 100, length 10, F3), offscreen:"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_tick --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" 2>/dev/null |
  awk '/^BM_/ { printf "  %-40s %10s %s %s\n", $1, $2, $3, $NF ~ /peak/ ? $NF : "" }'
echo "a tick with the step-by-step window shown on each page against one with it hidden (medians of 10 interleaved runs):"
QT_QPA_PLATFORM=offscreen taskset -c 1 build-bench/bench/bench_tick --benchmark_filter='^BM_TickWhole/' \
  --benchmark_min_time="${BENCH_MIN_TIME:-0.3}" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median"/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/.*:/, "", name); t[name] = $3 }
    END { printf "  hidden: %.2f ms; shown on Población %.2fx, Ruleta %.2fx, Parejas %.2fx, Diversidad %.2fx, Esquemas (two schemata) %.2fx\n",
          t["0"], t["1"] / t["0"], t["2"] / t["0"], t["3"] / t["0"], t["4"] / t["0"], t["5"] / t["0"] }'
echo "the tick late in a run against the tick at generation 10 (medians of 10 interleaved runs):"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_tick --benchmark_filter='^BM_TickAtGeneration/' \
  --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median"/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/.*\//, "", name); t[name] = $3 }
    END { printf "  generation 10: %.2f ms; 10,000: %.2fx; 100,000: %.2fx\n", t["10"], t["10000"] / t["10"], t["100000"] / t["10"] }'
echo "the same with the step-by-step window shown, generation 100,000 against 10:"
QT_QPA_PLATFORM=offscreen taskset -c 1 build-bench/bench/bench_tick --benchmark_filter='^BM_TickAtGenerationShown/' \
  --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median"/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/^[^\/]*\//, "", name); t[name] = $3 }
    END { for (p = 1; p <= 4; p += 3) printf "  page %d: generation 10: %.2f ms; 100,000: %.2fx\n", p,
          t["generation:10/step_window:" p], t["generation:100000/step_window:" p] / t["generation:10/step_window:" p] }'
echo
echo "generations per second of the core, population 100, length 10, bench_engine's F1..F8 (tolvane-ga's run):"
build-bench/bench/bench_ga --benchmark_filter='^BM_(Generation|Run)' --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" \
  --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR > 1 {
    name = $1; gsub(/"/, "", name)
    if (name ~ /Run10000/) printf "  %-22s %10.0f generations/s  (%.0f ms for 10,000 generations of 100 x 10 on x^2)\n", name, $7, $3
    else printf "  %-22s %10.0f generations/s\n", name, $7
  }'
echo "the core against the same algorithm written by hand (medians of 7 side-by-side runs):"
build-bench/bench/bench_ga --benchmark_filter='^BM_CoreAgainstReference/' --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" \
  --benchmark_repetitions=7 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i ~ /core\/reference/) c = i }
    /_median"/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); label = $8; gsub(/"/, "", label)
                 printf "  %-30s core/reference %.2f  (%s)\n", name, $c, label }'
echo "each operator choice against the simple algorithm, time per generation (x^2, 100 x 10; medians of 5):"
build-bench/bench/bench_ga --benchmark_filter='^BM_ChoiceAgainstDefault/' --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) { if ($i ~ /choice\/default/) r = i; if ($i ~ /choice_us/) c = i; if ($i ~ /default_us/) d = i } }
    /_median"/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/.*\//, "", name)
                 printf "  %-12s %6.2f us against %6.2f us: choice/default %.2f\n", name, $c, $d, $r }'
echo
bash bench/startup.sh build-bench/tolvane 7 2>/dev/null
