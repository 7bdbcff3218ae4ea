#!/bin/bash
# Times the backup and the restore of the work data on the benchmark database
# next to a plain zip and unzip of the same database file.
#   bench/backup.sh [DATABASE=/tmp/vistrel-bench-10y.gdb]
# Makes the database first when it does not exist (bench/run.sh makes the
# same one). BUILD names the build folder (default: build), ROUNDS how many
# times each is run (default 3; the median counts). Needs zip and unzip.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build}
db=${1:-/tmp/vistrel-bench-10y.gdb}
rounds=${ROUNDS:-3}
make_database=$build/bench/bench_make_database
bench=$build/bench/bench_backup_restore
module=$build/program/NorvaneZip.so
for tool in "$make_database" "$bench" "$module"; do
  [[ -e $tool ]] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
done
for tool in zip unzip nbackup; do
  command -v $tool > /dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

export FIREBIRD_LOCK=${FIREBIRD_LOCK:-/tmp/vistrel-firebird-$(id -u)}
mkdir -p "$FIREBIRD_LOCK"
chmod 700 "$FIREBIRD_LOCK"
if [[ ! -f $db ]]; then
  echo "making $db"
  "$make_database" "$db"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program folder of its own: the database, the backup folder, the archiver.
prog=$work/program
mkdir -p "$prog/DbData" "$prog/BakUp"
cp "$db" "$prog/DbData/vistrel.gdb"
ln -s "$(cd "$(dirname "$module")" && pwd)/NorvaneZip.so" "$prog/NorvaneZip.so"

# One run: "wall CPU megabytes": wall time and CPU time (user + system) in
# seconds, peak resident size.
measure() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" > /dev/null 2> "$work/err" || { cat "$work/err" >&2; return 1; }
  awk '{printf "%s %.2f %d\n", $1, $2 + $3, $4 / 1024}' "$work/time"
}
# Median of ROUNDS runs of a command, after a setup command before each run.
median() {
  local setup=$1
  shift
  local rows=()
  for ((r = 0; r < rounds; ++r)); do
    eval "$setup"
    rows+=("$(measure "$@")")
  done
  printf '%s\n' "${rows[@]}" | sort -n | awk -v n="$rounds" '{t[NR]=$1; c[NR]=$2; m[NR]=$3} END {i=int((n+1)/2); printf "%s %s %s\n", t[i], c[i], m[i]}'
}

size=$(stat -c %s "$prog/DbData/vistrel.gdb")
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); database $((size / 1048576)) MB"
read -r zip6_s zip6_c zip6_mb < <(median 'rm -f "$work/plain6.zip"' zip -q -j "$work/plain6.zip" "$prog/DbData/vistrel.gdb")
read -r zip1_s zip1_c zip1_mb < <(median 'rm -f "$work/plain1.zip"' zip -q -1 -j "$work/plain1.zip" "$prog/DbData/vistrel.gdb")
read -r unzip_s unzip_c unzip_mb < <(median 'rm -rf "$work/unzipped"' unzip -q -o "$work/plain6.zip" -d "$work/unzipped")
read -r backup_s backup_c backup_mb < <(median ':' "$bench" "$prog" backup)
archive=$(stat -c %s "$prog/BakUp/Vistrel7.Zip")
copies=$(cat "$prog/BakUp"/*.cds | wc -c)
# Each restore keeps the replaced file; the kept files are removed between runs.
read -r restore_s restore_c restore_mb < <(median 'rm -f "$prog"/DbData/vistrel-before-restore-*' "$bench" "$prog" restore)
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

awk -v z6="$zip6_s" -v z1="$zip1_s" -v u="$unzip_s" -v b="$backup_s" -v r="$restore_s" \
    -v z6c="$zip6_c" -v z1c="$zip1_c" -v uc="$unzip_c" -v bc="$backup_c" -v rc="$restore_c" \
    -v z6m="$zip6_mb" -v z1m="$zip1_mb" -v um="$unzip_mb" -v bm="$backup_mb" -v rm="$restore_mb" \
    -v plain6="$(stat -c %s "$work/plain6.zip")" -v plain1="$(stat -c %s "$work/plain1.zip")" \
    -v archive="$archive" -v copies="$copies" 'BEGIN {
  printf "\n%-42s %8s %6s %8s %6s %7s\n", "", "wall", "ratio", "CPU", "ratio", "peak"
  printf "%-42s %6.2f s %6s %6.2f s %6s %4d MB\n", "zip (default level 6) of the database", z6, "", z6c, "", z6m
  printf "%-42s %6.2f s %6s %6.2f s %6s %4d MB\n", "zip -1 of the database", z1, "", z1c, "", z1m
  printf "%-42s %6.2f s %5.2fx %6.2f s %5.2fx %4d MB\n", "backup (table copies, archive, check)", b, b / z6, bc, bc / z6c, bm
  printf "%-42s %6.2f s %6s %6.2f s %6s %4d MB\n", "unzip of the database", u, "", uc, "", um
  printf "%-42s %6.2f s %5.2fx %6.2f s %5.2fx %4d MB\n", "restore (check, unpack, swap, reconnect)", r, r / u, rc, rc / uc, rm
  printf "\nbackup against zip -1: wall %.2fx, CPU %.2fx\n", b / z1, bc / z1c
  printf "sizes: zip -6 %d MB, zip -1 %d MB, Vistrel7.Zip %d MB (with %d MB of table copies)\n",
         plain6 / 1048576, plain1 / 1048576, archive / 1048576, copies / 1048576
}'
