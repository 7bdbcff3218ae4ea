#!/usr/bin/env bash
# Makes docs/taxinvoice.png, the README's picture of a tax invoice, from the
# PDF the program's renderer writes for a sample document.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh poppler-utils
cmake -S . -B build >/dev/null
cmake --build build --target test_printing -j"$(nproc)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
VISTREL_SHOTS="$out" QT_QPA_PLATFORM=offscreen build/tests/test_printing \
  --gtest_filter='TaxInvoicePdf.*' >/dev/null
pdftoppm -png -r 80 -singlefile "$out/taxinvoice.pdf" docs/taxinvoice
echo "docs/taxinvoice.png"
