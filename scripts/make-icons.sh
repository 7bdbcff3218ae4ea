#!/usr/bin/env bash
# Makes the program icon's PNG sizes (desktop/icons/vistrel-N.png) from the
# drawing desktop/icons/vistrel.svg. Run it after changing the drawing and
# commit the pictures: the program's windows show the PNGs, the desktop's
# menu the SVG and the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh librsvg2-bin
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" desktop/icons/vistrel.svg -o "desktop/icons/vistrel-$size.png"
done
ls desktop/icons
