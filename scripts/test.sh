#!/usr/bin/env bash
# Sets up, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
# The server package is for the one test that runs a real Firebird server
# (a private copy on loopback); the program itself needs only the embedded
# engine. poppler-utils reads the printed PDFs back (pdftotext, pdffonts);
# qpdf checks the structure of the period archive's PDF after its outline is
# appended;
# cups and printer-driver-cups-pdf give the one test that prints through a
# real queue its printer (started by scripts/test-printer.sh when root).
# The test that types Korean through a real input method builds a desktop of
# its own: an X server (xvfb), a D-Bus session, fcitx5 with its Hangul engine
# and xdotool for the keys. The desktop-integration tests check the menu entry
# and the file types with the desktop's own tools (desktop-file-utils,
# shared-mime-info, xdg-utils, GLib's gio).
scripts/install-deps.sh firebird3.0-server poppler-utils qpdf cups printer-driver-cups-pdf \
  xvfb dbus-daemon fcitx5 fcitx5-hangul xdotool \
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin \
  clang clang-format
scripts/test-printer.sh
scripts/build.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

# The house checks: every source clang-format clean, no folder including one
# above it, and a second build with clang free of warnings (build-clang/).
scripts/house-checks.sh format layers clang
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The Debian package, tested as a machine with only the .deb uses it: built,
# checked with lintian, installed, run by a fresh user, upgraded and removed
# (scripts/test-package.sh; as root only, it installs and removes the package).
scripts/install-deps.sh lintian dpkg-dev fakeroot
scripts/test-package.sh
