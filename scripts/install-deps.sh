#!/usr/bin/env bash
# Installs everything Vistrel needs to build, run and test on Debian 12.
# Further Debian packages may be named as arguments.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
PKGS=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  libxlsxwriter-dev libzip-dev libssl-dev openssl
  fonts-nanum
  # Workbooks size their columns in the standard font's character widths
  # (Calibri's); Carlito has the same metrics, so the desktop's spreadsheet
  # program shows the columns as wide as designed.
  fonts-crosextra-carlito
  # Without its Qt 6 frontend a Qt 6 program gets no input from fcitx5, the
  # recommended Korean input method. The input method itself is the user's
  # to install and set up (README).
  fcitx5-frontend-qt6
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  "$@"
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # sudo drops the caller's environment, so the frontend is passed through env.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update || true
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
