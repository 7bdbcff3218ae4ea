#!/usr/bin/env bash
# Sets up, builds, installs the program folder to ~/Vistrel (or the folder given
# as the first argument) and starts the program from there.
# Installing again updates the program files; the database, the settings file,
# WorkData/ and BakUp/ of an existing installation are never replaced.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
target="${1:-$HOME/Vistrel}"
mkdir -p "$target/DbData" "$target/WorkData" "$target/BakUp"
# Program files: everything of the built program folder except the user's data.
(cd build/program && find . -type f \
   ! -path './DbData/*' ! -path './WorkData/*' ! -path './BakUp/*' \
   ! -name 'VistrelCfg.ini' ! -name 'DtyBSum.cds' ! -name 'dojang.bmp' -print0) |
  while IFS= read -r -d '' f; do
    mkdir -p "$target/$(dirname "$f")"
    install -m "$( [ -x "build/program/$f" ] && echo 755 || echo 644)" "build/program/$f" "$target/$f"
  done
# The delivered empty database only where there is none yet.
if [ ! -e "$target/DbData/vistrel.gdb" ] && [ -e build/program/DbData/vistrel.gdb ]; then
  install -m 644 build/program/DbData/vistrel.gdb "$target/DbData/vistrel.gdb"
fi
exec "$target/Vistrel"
