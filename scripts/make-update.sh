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
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 SIGNING-KEY.pem [PROGRAM-FOLDER [OUT-FOLDER]]" >&2
  exit 2
fi
key=$(realpath "$1")
src=$(realpath "${2:-build/program}")
out=$(realpath "${3:-.}")
list=$(mktemp)
trap 'rm -f "$list"' EXIT
# Program files only: never the user's data or the hand-over files (the
# program refuses an archive that holds any of them).
(cd "$src" && find . -type f \
   ! -path './DbData/*' ! -path './WorkData/*' ! -path './BakUp/*' ! -path './UpDate.old/*' \
   ! -name 'VistrelCfg.ini' ! -name 'Norvane.reg' ! -name 'Vistrelv.zip' ! -name 'Vistrelv.zip.sig' \
   ! -iname '*.gdb' ! -iname '*.cds' ! -iname '*.bmp' ! -name '.*' -printf '%P\n' | sort) > "$list"
rm -f "$out/Vistrelv.zip" "$out/Vistrelv.zip.sig"
(cd "$src" && cmake -E tar cf "$out/Vistrelv.zip" --format=zip --files-from="$list")
openssl pkeyutl -sign -rawin -inkey "$key" -in "$out/Vistrelv.zip" -out "$out/Vistrelv.zip.sig"
echo "$out/Vistrelv.zip ($(wc -l < "$list") files) and $out/Vistrelv.zip.sig"
