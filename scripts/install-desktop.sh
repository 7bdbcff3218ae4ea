#!/usr/bin/env bash
# Makes the installed program known to the desktop: the menu entry
# ("Vistrel", in Office/Finance), the program icon in the user's icon theme
# folder, and the file types of tax invoice, statement and quotation files,
# opened by the program when double-clicked.
#   scripts/install-desktop.sh PROGRAM_FOLDER
# Everything goes below $XDG_DATA_HOME (default ~/.local/share); the choice
# of Vistrel for its own file types into $XDG_CONFIG_HOME/mimeapps.list.
# Installing again replaces these files only.
set -euo pipefail
src="$(cd "$(dirname "$0")/../desktop" && pwd)"
program_folder="$(cd "${1:?program folder}" && pwd)"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
program="$program_folder/Vistrel"

# A value of a desktop entry: backslashes doubled.
entry_value() { printf '%s' "${1//\\/\\\\}"; }
# The program as the first word of Exec: quoted when it holds anything but
# plain path characters ("\", '"', "`" and "$" escaped inside the quotes),
# every "%" doubled, then written as an entry value.
exec_word() {
  local p="$1"
  if [[ "$p" =~ ^[A-Za-z0-9_./+-]+$ ]]; then
    printf '%s' "$p"
    return
  fi
  p="${p//\\/\\\\}"
  p="${p//\"/\\\"}"
  p="${p//\`/\\\`}"
  p="${p//\$/\\\$}"
  p="${p//%/%%}"
  entry_value "\"$p\""
}
# sed replacement text: "\", "&" and the separator "|" escaped.
sed_text() { printf '%s' "$1" | sed -e 's/[\\&|]/\\&/g'; }

mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps"
tmp="$(mktemp "$data/applications/.vistrel.desktop.XXXXXX")"
trap 'rm -f "$tmp"' EXIT
sed -e "s|@EXEC@|$(sed_text "$(exec_word "$program")")|" \
    -e "s|@TRYEXEC@|$(sed_text "$(entry_value "$program")")|" \
    -e "s|@PATH@|$(sed_text "$(entry_value "$program_folder")")|" \
    "$src/vistrel.desktop.in" > "$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$data/applications/vistrel.desktop"
trap - EXIT

install -m 644 "$src/icons/vistrel.svg" "$data/icons/hicolor/scalable/apps/vistrel.svg"
for png in "$src"/icons/vistrel-*.png; do
  size="${png##*/vistrel-}"
  size="${size%.png}"
  mkdir -p "$data/icons/hicolor/${size}x${size}/apps"
  install -m 644 "$png" "$data/icons/hicolor/${size}x${size}/apps/vistrel.png"
done
install -m 644 "$src/vistrel-mime.xml" "$data/mime/packages/vistrel-mime.xml"

# The desktop's caches; each tool is optional (a missing one only delays
# the change until the desktop rebuilds its caches itself).
if command -v update-mime-database >/dev/null; then update-mime-database "$data/mime" >/dev/null; fi
if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$data/applications" || true; fi
if command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -t -f "$data/icons/hicolor" 2>/dev/null || true
fi
if command -v xdg-mime >/dev/null; then
  xdg-mime default vistrel.desktop application/x-vistrel-taxinvoice application/x-vistrel-statement \
    application/x-vistrel-quotation || true
fi
