#!/usr/bin/env bash
# Sets up, builds, installs the program folder to ~/Vistrel (or the folder given
# as the first argument), makes it known to the desktop (scripts/install-desktop.sh)
# and starts the program from there.
# Installing again updates the program files; the database, the settings file,
# WorkData/ and BakUp/ of an existing installation are never replaced
# (scripts/install.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
target="${1:-$HOME/Vistrel}"
scripts/install.sh build/program "$target"
# The menu entry, the icon and the document file types for this folder.
scripts/install-desktop.sh "$target"
exec "$target/Vistrel"
