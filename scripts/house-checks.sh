#!/usr/bin/env bash
# Checks that keep the tree's shape: every source clang-format clean, no
# folder including one above it, and a clang build free of warnings.
#   scripts/house-checks.sh [format] [layers] [clang]   (all three by default)
# The test command runs them all; each prints what broke and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers, lowest first. A folder includes its own headers and those of
# the lines above its own; folders on one line stay apart. Tests, benchmarks
# and fuzz targets sit above them all.
LAYERS=(
  "common"
  "store updater components"
  "documents widgets"
  "printing"
  "registers"
  "exchange"
  "editors"
  "app"
)

sources() { git ls-files -- '*.h' '*.cpp'; }

check_format() {
  echo "-- clang-format"
  sources | xargs clang-format --dry-run --Werror
}

check_layers() {
  echo "-- layers"
  local -A level=()
  local i folder
  for i in "${!LAYERS[@]}"; do
    for folder in ${LAYERS[$i]}; do level[$folder]=$i; done
  done
  local bad=0 file line from to
  while IFS=: read -r file line to; do
    from=${file%%/*}
    [ -n "${level[$from]+x}" ] || continue
    [ "$to" = "$from" ] && continue
    if [ -z "${level[$to]+x}" ] || [ "${level[$to]}" -ge "${level[$from]}" ]; then
      echo "$file:$line: $from/ includes $to/, which is not below it"
      bad=1
    fi
  done < <(sources | xargs grep -nHoE '^\s*#\s*include\s*"[A-Za-z0-9_]+/' | sed -E 's/:\s*#\s*include\s*"/:/; s|/$||')
  return $bad
}

# A second build with clang, warnings as errors (-Wall -Wextra as the gcc
# build), of everything the test command builds, in a build folder of its own
# (build-clang/). Only the warnings are wanted: no optimisation, no debug
# information, nothing of it is run.
check_clang() {
  echo "-- clang build"
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG= -DCMAKE_CXX_FLAGS_DEBUG= \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}" >/dev/null
  cmake --build build-clang -j"$(nproc)"
}

checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(format layers clang)
failed=()
for c in "${checks[@]}"; do
  "check_$c" || failed+=("$c")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "house checks failed: ${failed[*]}" >&2
  exit 1
fi
