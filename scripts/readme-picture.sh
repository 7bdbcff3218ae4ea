#!/usr/bin/env bash
# Makes docs/taxinvoice.png, docs/statement.png and docs/quotation.png, the
# README's pictures of a tax invoice, a transaction statement and a
# quotation, from the PDFs the program's renderer writes for sample documents.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh poppler-utils
cmake -S . -B build >/dev/null
cmake --build build --target test_printing -j"$(nproc)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
VISTREL_SHOTS="$out" QT_QPA_PLATFORM=offscreen build/tests/test_printing \
  --gtest_filter='TaxInvoicePdf.*:StatementPdf.*:QuotationForm.PdfReadBackInPlace' >/dev/null
pdftoppm -png -r 80 -singlefile "$out/taxinvoice.pdf" docs/taxinvoice
pdftoppm -png -r 80 -singlefile "$out/statement.pdf" docs/statement
pdftoppm -png -r 80 -singlefile "$out/quotation.pdf" docs/quotation
echo "docs/taxinvoice.png docs/statement.png docs/quotation.png"
