#!/usr/bin/env bash
# Renews the pictures of the help pages (help/shots/*.png) from the real
# program, run offscreen on a fresh program folder: the main window, the two
# ledgers and editors, the partner and supplier registers. Run it after
# changing one of these windows and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build --target test_app -j"$(nproc)"
mkdir -p help/shots
QT_QPA_PLATFORM=offscreen VISTREL_HELP_SHOTS="$PWD/help/shots" build/tests/test_app \
  --gtest_also_run_disabled_tests --gtest_filter='HelpShots.DISABLED_Make'
ls help/shots
