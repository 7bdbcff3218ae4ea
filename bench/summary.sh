#!/bin/bash
# Times the summary by partner (집계표) of one quarter of the largest supplier
# through the program's summary computation and the same statements through
# the engine's own isql-fb, on the same file.
#   bench/summary.sh [DATABASE=/tmp/vistrel-bench-10y.gdb]
# Makes the database first when it does not exist (as bench/run.sh does).
# BUILD names the build folder (default: build), REPS the warm repetitions
# (default 10), ROUNDS how many times each whole process runs (default 7; the
# median counts).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build}
db=${1:-/tmp/vistrel-bench-10y.gdb}
reps=${REPS:-10}
rounds=${ROUNDS:-7}
make_database=$build/bench/bench_make_database
summary=$build/bench/bench_summary
for tool in "$make_database" "$summary"; do
  [[ -x $tool ]] || { echo "missing $tool: build the bench targets first" >&2; exit 1; }
done
command -v isql-fb > /dev/null || { echo "isql-fb is not installed" >&2; exit 1; }

export FIREBIRD_LOCK=${FIREBIRD_LOCK:-/tmp/vistrel-firebird-$(id -u)}
mkdir -p "$FIREBIRD_LOCK"
chmod 700 "$FIREBIRD_LOCK"
if [[ ! -f $db ]]; then
  echo "making $db"
  "$make_database" "$db"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The statements the summary window runs for 2024 "1/4" of supplier 1 (its
# values bound as parameters there, written in here).
statements="Select count(*) cnt, sum(Cost) cost,sum(Vat) vat,
nBsinsNo, gCd from DutyFlst where Tg<>1 and nNew=0
and HCD=1 and
mDay Between '2024.01.01' and '2024.03.31'
group by nBsinsNo, gCd order by gCd desc, nBsinsNo;
Select NSANGHO, BSINSNO,  NUPTEA, NUPJNG from CUSTOMER
where substr(BSINSNO,1,1)<>' '
group by NSANGHO, BSINSNO,  NUPTEA, NUPJNG
order by BSINSNO, NSANGHO, NUPTEA, NUPJNG;
Select nSangho, nBsinsNo,  nUPtea, nUPjong from DutyFlst
where Tg<>1 and nNew=0 and HCD=1
and mDay Between '2024.01.01' and '2024.03.31'
group by nSangho, nBsinsNo,  nUPtea, nUPjong
order by nBsinsNo, nSangho, nUPtea, nUPjong;
select NBSINSNO, count(*) cnt, sum(Cost) cost, sum(Vat) vat from DutyFlst
where gCd=3 and Tg<>1 and Vat<>0 and nNew=1
and HCD=1 and mDay Between '2024.01.01' and '2024.03.31'
group by NBSINSNO;"
echo "$statements" > "$work/once.sql"
{ for ((i = 0; i <= reps; ++i)); do echo "$statements"; done; } > "$work/many.sql"
echo "select 1 from rdb\$database;" > "$work/trivial.sql"
{ echo "set plan on;"; echo "$statements"; } > "$work/plan.sql"

now() { date +%s%N; }
# Runs two commands one after the other, ROUNDS times (so that a change of
# the machine's load touches both alike), and prints four medians in ms:
# wall time of the first, of the second, CPU time (user + system, which does
# not grow when other work shares the machine) of the first, of the second.
pair_ms() {
  local a=() b=() ca=() cb=() t0 t1 c
  local -n first=$1 second=$2
  for ((r = 0; r < rounds; ++r)); do
    for side in a b; do
      local -n cmd=$([[ $side == a ]] && echo first || echo second)
      t0=$(now)
      c=$(/usr/bin/time -f '%U %S' "${cmd[@]}" 2>&1 > /dev/null | tail -1 | awk '{printf "%d", ($1 + $2) * 1000}')
      t1=$(now)
      if [[ $side == a ]]; then a+=($(((t1 - t0) / 1000))); ca+=($c); else b+=($(((t1 - t0) / 1000))); cb+=($c); fi
    done
  done
  for list in "${a[*]}" "${b[*]}"; do
    printf '%s\n' $list | sort -n | awk '{v[NR]=$1} END {printf "%.1f ", v[int((NR+1)/2)]/1000}'
  done
  for list in "${ca[*]}" "${cb[*]}"; do
    printf '%s\n' $list | sort -n | awk '{v[NR]=$1} END {printf "%.1f ", v[int((NR+1)/2)]}'
  done
  echo
}
isql=(isql-fb -b -user SYSDBA -password masterkey "$db" -i)

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# The warm run refreshes the index statistics, as every start of the program
# does; isql-fb then plans with the same figures.
"$summary" "$db" warm "$reps" | tee "$work/warm.txt"
echo "isql-fb: $("${isql[@]}" "$work/plan.sql" | grep PLAN | tr -s ' \n' ' ')"

echo "timing (median of $rounds processes each, $reps warm repetitions)..."
run_connect=("$summary" "$db" connect)
run_once=("$summary" "$db" once)
run_repeated=("$summary" "$db" repeat "$reps")
isql_trivial=("${isql[@]}" "$work/trivial.sql")
isql_one=("${isql[@]}" "$work/once.sql")
isql_repeated=("${isql[@]}" "$work/many.sql")
read -r ours_start isql_start ours_cpu0 isql_cpu0 < <(pair_ms run_connect isql_trivial)
read -r ours_once isql_once ours_cpu1 isql_cpu1 < <(pair_ms run_once isql_one)
read -r ours_many isql_many ours_cpun isql_cpun < <(pair_ms run_repeated isql_repeated)
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

awk -v os="$ours_start" -v oo="$ours_once" -v is="$isql_start" -v io="$isql_once" -v im="$isql_many" \
    -v oc0="$ours_cpu0" -v oc1="$ours_cpu1" -v ic0="$isql_cpu0" -v ic1="$isql_cpu1" -v icn="$isql_cpun" \
    -v om="$ours_many" -v ocn="$ours_cpun" -v n="$reps" 'BEGIN {
  w = (om - oo) / n; wc = (ocn - oc1) / n
  iw = (im - io) / n; iwc = (icn - ic1) / n
  printf "\n%-40s %12s %12s %7s\n", "", "summary", "isql-fb", "ratio"
  printf "%-40s %9.1f ms %9.1f ms %6.2fx\n", "one warm quarter, elapsed", w, iw, w / iw
  printf "%-40s %9.1f ms %9.1f ms %6.2fx\n", "one warm quarter, cpu", wc, iwc, wc / iwc
  printf "%-40s %9.1f ms %9.1f ms %6.2fx\n", "first (cold) quarter, elapsed", oo - os, io - is, (oo - os) / (io - is)
  printf "%-40s %9.1f ms %9.1f ms %6.2fx\n", "first (cold) quarter, cpu", oc1 - oc0, ic1 - ic0, (oc1 - oc0) / (ic1 - ic0)
  printf "%-40s %9.1f ms %9.1f ms %6.2fx\n", "whole process: start, connect, summary", oo, io, oo / io
  printf "%-40s %9.1f ms %9.1f ms %6.2fx\n", "the same, cpu", oc1, ic1, oc1 / ic1
  printf "%-40s %9.1f ms %9.1f ms %6.2fx\n", "whole process: start, connect", os, is, os / is
}'
