#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds (default 60):
# the formula engine from its seed corpus, then the chart axis fitting.
# Findings are written to fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out" fuzz-findings
flags=(-std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I.)
clang++ "${flags[@]}" \
  rtl/Random.cpp rtl/Convert.cpp expr/Pars.cpp expr/Translate.cpp expr/Steps.cpp expr/Routines.cpp \
  expr/Build.cpp tests/fuzz/fuzz_formula.cpp \
  -o "$out/fuzz_formula"
clang++ "${flags[@]}" windows/AxisFit.cpp tests/fuzz/fuzz_axis.cpp -o "$out/fuzz_axis"
# Work on a copy of the seeds so that a run never changes the repository.
corpus="$out/corpus"
mkdir -p "$corpus" "$out/corpus-axis"
cp -n tests/fuzz/corpus/* "$corpus/" 2>/dev/null || true
"$out/fuzz_formula" "$corpus" -dict=tests/fuzz/formula.dict -max_len=300 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=fuzz-findings/ \
  -timeout=10 -rss_limit_mb=2048 2>&1 | tail -n 25
"$out/fuzz_axis" "$out/corpus-axis" -max_len=17 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=fuzz-findings/ \
  -timeout=10 -rss_limit_mb=2048 2>&1 | tail -n 12
