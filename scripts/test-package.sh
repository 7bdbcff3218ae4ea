#!/usr/bin/env bash
# Tests the Debian package as a shop owner's machine uses it: builds it
# (scripts/package.sh), checks it with lintian, installs it with apt-get and,
# as an ordinary user with a fresh home, runs `vistrel --version`, prints a
# document file to a PDF and starts the window (offscreen) until it has
# opened the books made in ~/Vistrel; then installs a package of a higher
# version over it and sees the books kept, and removes it and sees ~/Vistrel
# untouched and /usr/lib/vistrel gone.
# It installs and removes the package "vistrel" of this machine and uses a
# user of its own (vistrel-pkgtest, made when missing, its home emptied at
# every run), so it runs only as root (the test command on a throw-away
# machine); otherwise it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
  echo "패키지 시험을 건너뜁니다: 패키지를 설치하고 지우므로 root로 실행해야 합니다." >&2
  exit 0
fi
started=$(date +%s)
export DEBIAN_FRONTEND=noninteractive
scripts/install-deps.sh lintian dpkg-dev fakeroot poppler-utils util-linux

fail() {
  echo "패키지 시험 실패: $*" >&2
  exit 1
}

deb="$(realpath "$(scripts/package.sh | tail -n 1)")"
version="$(dpkg-deb -f "$deb" Version)"
lintian --fail-on error "$deb" || fail "lintian이 오류를 알렸습니다 ($deb)"

user=vistrel-pkgtest
if ! id "$user" >/dev/null 2>&1; then useradd --create-home --shell /bin/sh "$user"; fi
home="$(getent passwd "$user" | cut -d: -f6)"
rm -rf "$home"
install -d -m 700 -o "$user" -g "$(id -gn "$user")" "$home"
books="$home/Vistrel"
# The user's own session: a fresh environment, no display, no runtime folder.
as_user() {
  runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@"
}
# Every file and folder under a folder, with its mode and checksum.
snapshot() { (cd "$1" && find . -printf '%p %m %y\n' | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }

if dpkg-query -W -f='${Status}' vistrel 2>/dev/null | grep -q "install ok installed"; then apt-get remove -y vistrel >/dev/null; fi
apt-get install -y "$deb" >/dev/null
[ -L /usr/bin/vistrel ] && [ -x /usr/lib/vistrel/Vistrel ] || fail "/usr/bin/vistrel, /usr/lib/vistrel/Vistrel"
[ -f /usr/share/man/man1/vistrel.1.gz ] || fail "설명서 vistrel.1이 없습니다"
for f in /usr/share/applications/vistrel.desktop /usr/share/mime/packages/vistrel.xml \
  /usr/share/icons/hicolor/48x48/apps/vistrel.png /usr/share/doc/vistrel/copyright; do
  [ -f "$f" ] || fail "$f 이(가) 없습니다"
done
[ "$(as_user vistrel --version)" = "Vistrel $version" ] || fail "vistrel --version: $(as_user vistrel --version)"
as_user vistrel --help | grep -q -- "--print-pdf" || fail "vistrel --help"

# A document file printed to a PDF: the first command makes the books.
install -m 644 -o "$user" tests/package/kim.Dy5 "$home/kim.Dy5"
program_files="$(snapshot /usr/lib/vistrel)"
as_user vistrel --print-pdf "$home/kim.Dy5" "$home/kim.pdf" || fail "vistrel --print-pdf"
pdftotext "$home/kim.pdf" - | grep -q "가나다물산" || fail "the PDF lacks the document's receiver"
[ "$(stat -c %a "$books")" = 700 ] && [ "$(stat -c %a "$books/DbData")" = 700 ] ||
  fail "~/Vistrel, DbData: $(stat -c %a "$books" "$books/DbData")"
[ "$(stat -c %a "$books/DbData/vistrel.gdb")" = 600 ] || fail "vistrel.gdb: $(stat -c %a "$books/DbData/vistrel.gdb")"
[ "$(snapshot /usr/lib/vistrel)" = "$program_files" ] || fail "the install folder was written"

# The window, headless, until it holds the books (the engine locks the file
# it opens: shared, as the program's processes share the books, so an
# exclusive lock is what it refuses); then it is ended as the desktop's
# logout ends it.
as_user vistrel &
window=$!
held=""
for _ in $(seq 1 600); do
  if ! flock -n -x "$books/DbData/vistrel.gdb" true; then
    held=yes
    break
  fi
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
program="$(pgrep -u "$user" -x vistrel || true)"
if [ -n "$program" ]; then kill -TERM $program; fi
wait "$window" || true
[ -n "$held" ] || fail "the window never opened the books"

# A later version over it: every user's books stay as they were.
next="$version.1"
next_deb="$(realpath "$(scripts/package.sh --version "$next" | tail -n 1)")"
before="$(snapshot "$books")"
apt-get install -y "$next_deb" >/dev/null
[ "$(as_user vistrel --version)" = "Vistrel $next" ] || fail "the upgrade: $(as_user vistrel --version)"
[ "$(snapshot "$books")" = "$before" ] || fail "the upgrade changed ~/Vistrel"
as_user vistrel --print-pdf "$home/kim.Dy5" "$home/kim-$next.pdf" || fail "vistrel --print-pdf after the upgrade"

# Removed: the program goes, the books stay.
before="$(snapshot "$books")"
apt-get remove -y vistrel >/dev/null
[ ! -e /usr/lib/vistrel ] && [ ! -e /usr/bin/vistrel ] || fail "/usr/lib/vistrel or /usr/bin/vistrel remains"
[ "$(snapshot "$books")" = "$before" ] || fail "removing the package changed ~/Vistrel"
rm -f "$deb" "$next_deb"
echo "패키지 시험 통과 ($version → $next): $(($(date +%s) - started)) s"
