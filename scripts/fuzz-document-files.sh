#!/usr/bin/env bash
# Fuzzes the three document-file readers (current .Dy5/.Gy5, .Dnt/.Gnt,
# .Dty/.Gty), the quotation-file reader (.Prc) and the partner import's table
# readers (.csv, .xlsx) with libFuzzer under the address and undefined-behaviour
# sanitizers, each for a bounded time, and prints the executions and crashes
# of each. Not part of the test command.
#   scripts/fuzz-document-files.sh [SECONDS_EACH]    (default 60)
# Build in build-fuzz/, corpora in build-fuzz/corpus/<reader>/, crashing
# inputs in build-fuzz/findings/<reader>/, logs in build-fuzz/fuzz-<reader>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh clang libclang-rt-dev
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -DVISTREL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" > /dev/null
readers=(current v35 v31 quotation table)
# The fuzz target of a reader.
target_of() {
  case "$1" in
    quotation) echo fuzz_quotation_file ;;
    table) echo fuzz_table_file ;;
    *) echo "fuzz_document_file_$1" ;;
  esac
}
targets=(document_file_seeds)
for r in "${readers[@]}"; do targets+=("$(target_of "$r")"); done
# The build runs the database tool (built with the sanitizers too); the
# Firebird client library keeps its converters to the end of the process.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

build-fuzz/fuzz/document_file_seeds build-fuzz/corpus
# Shorter allocation stacks and a smaller quarantine: more executions per
# second on a busy machine, still every fault reported with its place.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=8:quarantine_size_mb=64}"
status=0
for r in "${readers[@]}"; do
  findings="build-fuzz/findings/$r"
  log="build-fuzz/fuzz-$r.log"
  rm -rf "$findings" && mkdir -p "$findings"
  rc=0
  "build-fuzz/fuzz/$(target_of "$r")" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "build-fuzz/corpus/$r" > "$log" 2>&1 || rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  crashes=$(find "$findings" -type f | wc -l)
  echo "$r: $runs executions in ${seconds} s, $crashes crashing inputs (exit $rc; $log)"
  if [ "$rc" != 0 ] || [ "$crashes" != 0 ]; then status=1; fi
done
exit "$status"
