#!/usr/bin/env bash
# The maker's side of the self-update: packs the program files of a built
# program folder into the update archive "Vistrelv.zip" and signs it with the
# maker's private Ed25519 key (PEM), giving "Vistrelv.zip.sig" (64 raw bytes).
# Both go to the server's "/DTZIP/" folder. The private key never enters this
# repository; the program and UpDate carry only the public key
# (updater/maker_key.h), so an archive signed with any other key is refused.
#
#   scripts/make-update.sh SIGNING-KEY.pem [PROGRAM-FOLDER [OUT-FOLDER]]
#
# PROGRAM-FOLDER defaults to build/program, OUT-FOLDER to the current folder.
# The archive carries the program folder's "Vistrel.version" (written by the
# build from the version of the top-level CMakeLists.txt): the program and UpDate install only
# an archive whose version is newer than the installed one, so raise the
# version before every release.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 SIGNING-KEY.pem [PROGRAM-FOLDER [OUT-FOLDER]]" >&2
  exit 2
fi
key=$(realpath "$1")
src=$(realpath "${2:-build/program}")
out=$(realpath "${3:-.}")
if ! grep -Eqx '[0-9]{1,6}(\.[0-9]{1,6}){0,3}' "$src/Vistrel.version" 2>/dev/null; then
  echo "$src/Vistrel.version is missing or names no version (e.g. 8.0.2)" >&2
  exit 1
fi
list=$(mktemp)
trap 'rm -f "$list"' EXIT
# Program files only: never the user's data or the hand-over files (the
# program refuses an archive that holds any of them).
(cd "$src" && find . -type f \
   ! -path './DbData/*' ! -path './WorkData/*' ! -path './BakUp/*' ! -path './UpDate.old/*' \
   ! -name 'VistrelCfg.ini' ! -name 'Norvane.reg' ! -name 'Vistrelv.zip' ! -name 'Vistrelv.zip.sig' ! -name 'UpDate.journal' \
   ! -iname '*.gdb' ! -iname '*.cds' ! -iname '*.bmp' ! -name '.*' -printf '%P\n' | sort) > "$list"
rm -f "$out/Vistrelv.zip" "$out/Vistrelv.zip.sig"
(cd "$src" && cmake -E tar cf "$out/Vistrelv.zip" --format=zip --files-from="$list")
openssl pkeyutl -sign -rawin -inkey "$key" -in "$out/Vistrelv.zip" -out "$out/Vistrelv.zip.sig"
echo "$out/Vistrelv.zip (version $(cat "$src/Vistrel.version"), $(wc -l < "$list") files) and $out/Vistrelv.zip.sig"
