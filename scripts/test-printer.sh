#!/usr/bin/env bash
# Starts the print system for the test that prints through a real queue:
# CUPS with a queue "VistrelTestPDF" on Debian's cups-pdf backend, which
# writes every job as a PDF file. The queue is not made the default printer.
# Needs root (cupsd, lpadmin); otherwise it says so and the test is skipped.
set -uo pipefail
QUEUE=VistrelTestPDF
if [ "$(id -u)" != 0 ]; then
  echo "test printer: not root, the real-queue print test will be skipped"
  exit 0
fi
if ! command -v cupsd >/dev/null || [ ! -f /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd ]; then
  echo "test printer: cups or printer-driver-cups-pdf missing, the real-queue print test will be skipped"
  exit 0
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  cupsd || { echo "test printer: cupsd did not start"; exit 0; }
  for _ in $(seq 1 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
fi
if ! lpstat -v "$QUEUE" >/dev/null 2>&1; then
  lpadmin -p "$QUEUE" -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd -E \
    || { echo "test printer: the queue could not be made"; exit 0; }
fi
cupsenable "$QUEUE" 2>/dev/null || true
cupsaccept "$QUEUE" 2>/dev/null || true
echo "test printer: CUPS queue $QUEUE ready"
