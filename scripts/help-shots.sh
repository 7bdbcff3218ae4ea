#!/usr/bin/env bash
# Renews the pictures of the help pages (help/shots/*.png) from the real
# program, run offscreen on a fresh temporary program folder holding a shop's
# data: the main window, the ledgers and editors with their print options,
# the summary by partner with its print and filing pages, the e-tax upload
# list with its workbook page, the options window's pages (database,
# data initialisation, backup, restore), the partner and supplier registers,
# the partner picker and the quotation editor. Run it after changing one of
# these windows, look at the pictures and commit them.
#
# VISTREL_HELP_TEXTS=<folder> also writes the texts each window shows, one
# file a picture, to compare the help pages with the windows.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build --target test_app -j"$(nproc)"
mkdir -p help/shots
QT_QPA_PLATFORM=offscreen VISTREL_HELP_SHOTS="$PWD/help/shots" build/tests/test_app \
  --gtest_also_run_disabled_tests --gtest_filter='HelpShots.DISABLED_Make'
# Lossless recompression keeps the repository lean (apt-get install optipng).
if command -v optipng >/dev/null; then
  optipng -quiet -o2 -strip all help/shots/*.png
else
  echo "optipng is not installed: the pictures are not recompressed" >&2
fi
ls -l help/shots
