#!/usr/bin/env bash
# Installs a built program folder as the user's program folder:
#   scripts/install.sh SOURCE TARGET
# The program files are copied over those of an earlier installation. The
# user's data is never replaced: any name DbData/vistrel.gdb (a symbolic link
# too) is the user's database, and VistrelCfg.ini, WorkData/, BakUp/,
# DtyBSum.cds and dojang.bmp stay as they are. The delivered empty database is
# installed only where there is no such name at all, and never where a kept
# vistrel-before-restore-*.gdb or a restore's work folder shows that books
# existed (the installation stops then). A link among them that
# leads nowhere (a drive that is not mounted) stops the installation before
# anything is changed. The database and the settings file get mode 0600, the
# data folders 0700.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "사용법: $0 SOURCE TARGET" >&2
  exit 2
fi
source="${1%/}"
target="${2%/}"
database="$target/DbData/vistrel.gdb"

# A link whose target is missing is the user's data on a drive that is not
# there right now: nothing may be put in its place.
for name in DbData WorkData BakUp DbData/vistrel.gdb VistrelCfg.ini; do
  path="$target/$name"
  if [ -L "$path" ] && [ ! -e "$path" ]; then
    echo "설치를 멈춥니다: $path 은(는) 없는 곳($(readlink "$path"))을 가리키는 링크입니다." >&2
    echo "연결된 드라이브나 폴더를 다시 연결한 뒤 설치하시기 바랍니다. 아무것도 바꾸지 않았습니다." >&2
    exit 1
  fi
done

# Without a database but with the files of a restore (a kept
# vistrel-before-restore-*.gdb, a restore's work folder), the user's books
# exist and something went wrong: the delivered empty database must not take
# their place.
if [ ! -e "$database" ] && [ ! -L "$database" ] && [ -d "$target/DbData" ]; then
  shopt -s nullglob dotglob
  traces=("$target"/DbData/vistrel-before-restore-*.gdb "$target"/DbData/.vistrel-restore-*)
  shopt -u nullglob dotglob
  if [ ${#traces[@]} -gt 0 ]; then
    echo "설치를 멈춥니다: $database 이(가) 없지만 복구하던 자료가 남아 있어 장부가 있었던 것으로 보입니다." >&2
    for trace in "${traces[@]}"; do echo "  $trace" >&2; done
    echo "빈 데이타베이스를 그 자리에 놓지 않았습니다. 남은 파일 중 가장 최근의 것을 $database 로 옮긴 뒤" >&2
    echo "다시 설치하시기 바랍니다. 아무것도 바꾸지 않았습니다." >&2
    exit 1
  fi
fi

mkdir -p "$target"
# The data folders: made private; the user's own links are left as they are.
for name in DbData WorkData BakUp; do
  path="$target/$name"
  if [ ! -e "$path" ]; then
    mkdir -m 700 "$path"
  elif [ ! -L "$path" ] && [ -d "$path" ] && [ -O "$path" ]; then
    chmod 700 "$path"
  fi
done

# Program files: everything of the built program folder except the user's data.
(cd "$source" && find . -type f \
  ! -path './DbData/*' ! -path './WorkData/*' ! -path './BakUp/*' \
  ! -name 'VistrelCfg.ini' ! -name 'DtyBSum.cds' ! -name 'dojang.bmp' -print0) |
  while IFS= read -r -d '' f; do
    mkdir -p "$target/$(dirname "$f")"
    install -m "$([ -x "$source/$f" ] && echo 755 || echo 644)" "$source/$f" "$target/$f"
  done

# The delivered empty database only where the name is free.
if [ ! -e "$database" ] && [ ! -L "$database" ]; then
  if [ -e "$source/DbData/vistrel.gdb" ]; then
    install -m 600 "$source/DbData/vistrel.gdb" "$database"
  fi
fi
# The database and the settings file are the user's alone (a link is left
# as the user made it).
for path in "$database" "$target/VistrelCfg.ini"; do
  if [ -f "$path" ] && [ ! -L "$path" ] && [ -O "$path" ]; then
    chmod 600 "$path"
  fi
done
