#!/bin/bash
# Times the ledger of one quarter of one supplier through the program's
# connection layer and through the engine's own isql-fb, on the same file.
#   bench/run.sh [DATABASE=/tmp/vistrel-bench-10y.gdb]
# Makes the database first when it does not exist. BUILD names the build
# folder (default: build), REPS the warm repetitions (default 10), ROUNDS how
# many times each whole process is run (default 7; the median counts).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build}
db=${1:-/tmp/vistrel-bench-10y.gdb}
reps=${REPS:-10}
rounds=${ROUNDS:-7}
make_database=$build/bench/bench_make_database
ledger=$build/bench/bench_ledger
for tool in "$make_database" "$ledger"; do
  [[ -x $tool ]] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
done
command -v isql-fb > /dev/null || { echo "isql-fb is not installed" >&2; exit 1; }

# Both sides run the embedded engine in turn on the same file, with the lock
# folder the program uses, so neither goes through a server.
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-/tmp/vistrel-firebird-$(id -u)}
mkdir -p "$FIREBIRD_LOCK"
chmod 700 "$FIREBIRD_LOCK"

if [[ ! -f $db ]]; then
  echo "making $db"
  "$make_database" "$db"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The statement the ledger window builds for 2024 "1/4" of supplier 1.
query="Select * from DUTYFLST where
TG In (0,'2') and
HCD='1' and
mDay Between '2024.01.01' and '2024.03.31'
Order By gCd, mDay, nSangho;"
# isql-fb scripts: the query once (start-up, connect, the first cold run), and
# once plus REPS more times; the difference is REPS warm runs with every row
# fetched and printed (to /dev/null).
{ echo "$query"; } > "$work/once.sql"
{ for ((i = 0; i <= reps; ++i)); do echo "$query"; done; } > "$work/many.sql"
echo "select 1 from rdb\$database;" > "$work/trivial.sql"
{ echo "set plan on;"; echo "set count on;"; echo "$query"; } > "$work/plan.sql"

now() { date +%s%N; }
# Median wall time in ms of ROUNDS runs of a command (output discarded).
median_ms() {
  local times=() t0 t1
  for ((r = 0; r < rounds; ++r)); do
    t0=$(now)
    "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
    t1=$(now)
    times+=($(((t1 - t0) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}
# Peak resident size in MB of one run.
peak_mb() {
  /usr/bin/time -v "$@" 2>&1 > /dev/null | awk -F: '/Maximum resident/ {printf "%d", $2/1024}'
}
# -b: stop with an error status at the first failing statement.
isql=(isql-fb -b -user SYSDBA -password masterkey "$db" -i)

# The program refreshes the index statistics at every start; bench_ledger does
# the same, and the refreshed figures stay in the file for isql-fb.
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$ledger" "$db" raw quarter 1 > "$work/first.txt" || { cat "$work/first.txt" >&2; exit 1; }
grep -i 'plan\|statistics' "$work/first.txt"
plan=$("${isql[@]}" "$work/plan.sql" | grep -E 'PLAN|Records affected' | tr -s ' \n' ' ')
echo "isql-fb: $plan"

echo "timing (median of $rounds processes each, $reps warm repetitions)..."
ours_start=$(median_ms "$ledger" "$db" connect quarter)
ours_cold=$(median_ms "$ledger" "$db" once quarter)
ours_once=$(median_ms "$ledger" "$db" raw quarter 0)
ours_many=$(median_ms "$ledger" "$db" raw quarter "$reps")
isql_start=$(median_ms "${isql[@]}" "$work/trivial.sql")
isql_once=$(median_ms "${isql[@]}" "$work/once.sql")
isql_many=$(median_ms "${isql[@]}" "$work/many.sql")
inproc=$("$ledger" "$db" raw quarter "$reps" | grep -o 'best.*')
dataset=$("$ledger" "$db" dataset quarter "$reps" | grep -o 'quarter:.*' | head -1)
ours_mem0=$(peak_mb "$ledger" "$db" connect quarter)
ours_mem=$(peak_mb "$ledger" "$db" once quarter)
isql_mem0=$(peak_mb "${isql[@]}" "$work/trivial.sql")
isql_mem=$(peak_mb "${isql[@]}" "$work/once.sql")
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

awk -v os="$ours_start" -v oc="$ours_cold" -v oo="$ours_once" -v om="$ours_many" \
    -v is="$isql_start" -v io="$isql_once" -v im="$isql_many" -v n="$reps" \
    -v omem0="$ours_mem0" -v omem="$ours_mem" -v imem0="$isql_mem0" -v imem="$isql_mem" 'BEGIN {
  ow = (om - oo) / n; iw = (im - io) / n
  printf "\n%-36s %12s %12s %7s\n", "", "our layer", "isql-fb", "ratio"
  printf "%-36s %9.1f ms %9.1f ms %6.2fx\n", "one warm quarter, every row fetched", ow, iw, ow / iw
  printf "%-36s %9.1f ms %9.1f ms %6.2fx\n", "first (cold) quarter", oc - os, io - is, (oc - os) / (io - is)
  printf "%-36s %9.1f ms %9.1f ms %6.2fx\n", "whole process: start, connect", os, is, os / is
  printf "%-36s %9.1f ms %9.1f ms %6.2fx\n", "whole process: start, connect, query", oc, io, oc / io
  printf "%-36s %9d MB %9d MB\n", "peak memory: start, connect", omem0, imem0
  printf "%-36s %9d MB %9d MB\n", "peak memory: start, connect, query", omem, imem
}'
echo "our layer in process, raw: $inproc"
echo "our layer in process, ledger dataset $dataset"
