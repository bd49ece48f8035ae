#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds (default 60):
# the formula engine from its seed corpus, then the chart axis fitting.
# Findings are written to fuzz-findings/.
#
#   fuzz.sh [SECONDS]
#
# The fuzzers are CMake targets (TOLVANE_FUZZ, tests/fuzz/CMakeLists.txt) on
# the engine's and the axis fitting's own libraries, built in build-fuzz
# without Qt: the program's windows are not built.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out" fuzz-findings
# The compiler is chosen when the build folder is first configured.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DTOLVANE_FUZZ=ON -DTOLVANE_GUI=OFF \
  -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "${launcher[@]}" >/dev/null
cmake --build "$out" --target fuzz_formula fuzz_axis
# Work on a copy of the seeds so that a run never changes the repository.
corpus="$out/corpus"
mkdir -p "$corpus" "$out/corpus-axis"
cp -n tests/fuzz/corpus/* "$corpus/" 2>/dev/null || true
echo "== fuzz_formula: the formula engine, ${seconds} s"
"$out/fuzz_formula" "$corpus" -dict=tests/fuzz/formula.dict -max_len=300 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=fuzz-findings/ \
  -timeout=10 -rss_limit_mb=2048 2>&1 | tail -n 25
echo "== fuzz_axis: the axis fitting, ${seconds} s"
"$out/fuzz_axis" "$out/corpus-axis" -max_len=17 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=fuzz-findings/ \
  -timeout=10 -rss_limit_mb=2048 2>&1 | tail -n 12
