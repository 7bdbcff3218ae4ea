#!/bin/bash
# A shared office under load: a private Firebird server on loopback serves
# one set of books (a copy of the delivered empty database) to K copies of
# the program at once, each storing N tax invoices through the editor's
# store path and registering a partner after every fifth through the
# registration dialog's store path. Prints documents per second, the
# failures a person would have been told of, and a check of the books: every
# document number once, every document with its three lines, every partner
# number once, nothing lost.
#   bench/office.sh [K=8] [N=500]
# BUILD names the build folder (default: build). Needs Debian's
# firebird3.0-server (/usr/sbin/firebird) and isql-fb; the server listens on
# 127.0.0.1 only and is stopped at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build}
clients=${1:-8}
each=${2:-500}
client=$build/bench/bench_office_client
empty=$build/program/DbData/vistrel.gdb
for f in "$client" "$empty" /usr/sbin/firebird; do
  [[ -e $f ]] || { echo "missing $f (build the bench targets; install firebird3.0-server)" >&2; exit 1; }
done
command -v isql-fb > /dev/null || { echo "isql-fb is not installed" >&2; exit 1; }
installed=$(ls -d /usr/lib/*/firebird/3.0 | head -1)
[[ -d $installed/plugins ]] || { echo "no Firebird root under /usr/lib" >&2; exit 1; }

work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2> /dev/null && wait "$server_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server's own root: the installed engine by link, a configuration of its
# own (loopback, a free port, its own security database).
root=$work/root
mkdir -p "$root/lock"
chmod 700 "$work" "$root/lock"
for entry in "$installed"/*; do
  name=$(basename "$entry")
  [[ $name == firebird.conf || $name == databases.conf ]] && continue
  ln -s "$entry" "$root/$name"
done
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %s\nSecurityDatabase = %s\n' "$port" "$root/security3.fdb" \
  > "$root/firebird.conf"
: > "$root/databases.conf"
export FIREBIRD=$root FIREBIRD_LOCK=$root/lock
isql-fb -q > /dev/null << SQL
create database '$root/security3.fdb' user SYSDBA;
create user SYSDBA password 'dbkeyword';
commit;
quit;
SQL
cp /usr/sbin/firebird "$root/vfbsrv-office"
"$root/vfbsrv-office" &
server_pid=$!
for ((i = 0; i < 100; ++i)); do
  (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null && break
  sleep 0.1
done

books=$work/vistrel.gdb
cp "$empty" "$books"
chmod 600 "$books"

# The books as a new connection sees them.
query() {
  isql-fb -q -user SYSDBA -password dbkeyword "127.0.0.1/$port:$books" << SQL | awk 'NF == 1 && $1 ~ /^[0-9]+$/ {print $1}'
set heading off;
$1;
quit;
SQL
}
partners_before=$(query 'select count(*) from CUSTOMER')

# K copies, each told to begin by the same file.
go=$work/go
pids=()
for ((c = 1; c <= clients; ++c)); do
  QT_QPA_PLATFORM=offscreen "$client" 127.0.0.1 "$port" "$books" "$each" "C$c" "$go" \
    > "$work/client$c.out" 2> "$work/client$c.err" &
  pids+=($!)
done
for ((c = 1; c <= clients; ++c)); do
  for ((i = 0; i < 600; ++i)); do
    grep -q '^ready' "$work/client$c.out" && break
    if ! kill -0 "${pids[c - 1]}" 2> /dev/null; then
      echo "client $c did not connect: $(cat "$work/client$c.err")" >&2
      exit 1
    fi
    sleep 0.1
  done
done
start=$(date +%s.%N)
touch "$go"
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
end=$(date +%s.%N)

stored=0 failed=0 partners=0 partner_failures=0
for ((c = 1; c <= clients; ++c)); do
  read -r _ s _ f _ p _ q _ _ < <(grep '^stored' "$work/client$c.out" || echo "stored 0 failed $each partners 0 partner-failures 0 seconds 0")
  stored=$((stored + s)) failed=$((failed + f)) partners=$((partners + p)) partner_failures=$((partner_failures + q))
done

documents=$(query 'select count(*) from DUTYFLST')
distinct=$(query 'select count(distinct FCD) from DUTYFLST')
lines=$(query 'select count(*) from DUTYSLST')
whole=$(query 'select count(*) from (select SCD from DUTYSLST group by SCD having count(*) = 3)')
remarks=$(query 'select count(distinct DTYETC) from DUTYFLST')
orphans=$(query 'select count(*) from DUTYSLST s where not exists (select 1 from DUTYFLST f where f.FCD = s.SCD)')
partner_numbers=$(query 'select count(distinct MCD) from CUSTOMER')
all_partners=$(query 'select count(*) from CUSTOMER')

expected=$((clients * each))
seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.3f", b - a}')
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%d clients x %d documents in %.1f s: %.1f documents per second (%d partners registered)\n' \
  "$clients" "$each" "$seconds" "$(awk -v n="$stored" -v s="$seconds" 'BEGIN {printf "%.3f", n / s}')" "$partners"
echo "failures told to a person: $failed documents, $partner_failures partners"
echo "books: $documents documents ($distinct distinct numbers, $remarks distinct remarks, expected $expected)," \
  "$whole with their three lines ($lines lines, $orphans without a document)," \
  "$all_partners partners ($partner_numbers distinct numbers)"
ok=1
[[ $documents == "$expected" && $distinct == "$expected" && $remarks == "$expected" && $whole == "$expected" ]] || ok=0
[[ $lines == $((3 * expected)) && $orphans == 0 && $failed == 0 && $partner_failures == 0 ]] || ok=0
[[ $all_partners == "$partner_numbers" && $partners == $((clients * (each / 5))) ]] || ok=0
[[ $all_partners == $((partners_before + partners)) ]] || ok=0
if [[ $ok == 1 && $status == 0 ]]; then
  echo "check: every number once, every document with its lines, nothing lost"
else
  echo "check FAILED" >&2
  for ((c = 1; c <= clients; ++c)); do [[ -s $work/client$c.err ]] && sed "s/^/client $c: /" "$work/client$c.err" | head -5 >&2; done
  exit 1
fi
