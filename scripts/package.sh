#!/usr/bin/env bash
# Builds the Debian package of the program: build/vistrel_VERSION_amd64.deb.
#   scripts/package.sh [--version VERSION]
# The version is the one of the top-level CMakeLists.txt; --version builds the
# package as another version (the upgrade test installs a later one over an
# earlier), and the build folder is set back to the project's version after.
# The program is built in build/ (only what the package holds), laid out with
# `cmake --install` under /usr (packaging/install.cmake), and packed with
# dpkg-deb. Depends names the libraries the program's executables and modules
# are linked with (dpkg-shlibdeps) and what it runs or loads besides them: the
# embedded Firebird engine, the Firebird tools of the backup, the Korean fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
override=""
if [ "${1:-}" = "--version" ]; then
  override="${2:?--version VERSION}"
  shift 2
fi
if [ $# -ne 0 ]; then
  echo "사용법: $0 [--version VERSION]" >&2
  exit 2
fi
scripts/install-deps.sh dpkg-dev fakeroot

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DVISTREL_VERSION_OVERRIDE=$override" >/dev/null
if [ -n "$override" ]; then
  # The build folder builds the project's version again afterwards.
  trap 'cmake -S . -B "$build" -DVISTREL_VERSION_OVERRIDE= >/dev/null' EXIT
fi
cmake --build "$build" -j"$(nproc)" --target Vistrel UpDate vistrel_components database_template manual_page
version="$(cat "$build/program/Vistrel.version")"

work="$build/deb"
stage="$work/vistrel_${version}_amd64"
rm -rf "$work"
mkdir -p "$stage/DEBIAN" "$work/debian"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null

doc="$stage/usr/share/doc/vistrel"
mkdir -p "$doc"
{
  printf 'vistrel (%s) stable; urgency=medium\n\n' "$version"
  printf '  * Vistrel %s.\n\n' "$version"
  printf ' -- Norvane <support@norvane.example>  %s\n' "$(date -R -u -d "@${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}")"
} | gzip -9n > "$doc/changelog.gz"

# The shared libraries of every executable and module.
elves=()
while IFS= read -r -d '' f; do
  if [ "$(head -c 4 "$f" | od -An -tx1 | tr -d ' ')" = 7f454c46 ]; then elves+=("-e$(realpath "$f")"); fi
done < <(find "$stage/usr/lib/vistrel" -type f -print0)
printf 'Source: vistrel\n\nPackage: vistrel\nArchitecture: amd64\n' > "$work/debian/control"
shlibs="$(cd "$work" && dpkg-shlibdeps -O "${elves[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
if [ -z "$shlibs" ]; then
  echo "dpkg-shlibdeps named no libraries" >&2
  exit 1
fi

installed_size="$(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
cat > "$stage/DEBIAN/control" <<CONTROL
Package: vistrel
Version: $version
Architecture: amd64
Maintainer: Norvane <support@norvane.example>
Installed-Size: $installed_size
Depends: $shlibs, firebird3.0-server-core, firebird3.0-utils, fonts-nanum
Recommends: fcitx5-frontend-qt6, qt6-translations-l10n, fonts-crosextra-carlito, xdg-utils
Suggests: firebird3.0-server, fcitx5-hangul
Section: misc
Priority: optional
Description: Korean tax invoices, statements, receipts and quotations
 Vistrel writes, keeps and prints tax invoices (세금계산서), tax-exempt
 invoices (계산서), transaction statements (거래명세서), simple receipts
 (간이영수증) and quotations (견적서) for a small Korean business. It keeps
 suppliers and trading partners, lists and totals documents by period, and
 writes the partner summary tables, their filing file and the e-tax upload
 workbook.
 .
 Each user's books and settings live in ~/Vistrel, made at the first start;
 removing the package leaves them alone.
CONTROL
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb="$build/vistrel_${version}_amd64.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
