#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (the program folder is build/program/).
# Further arguments go to the configure step (the test command turns warnings into errors).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)"
