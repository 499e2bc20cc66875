#!/usr/bin/env bash
# Installs the build into a temporary root and starts the installed game from another folder:
# it must find its own installed assets, and the desktop files must pass their validators.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
share="$tmp/root/usr/share"
bin="$tmp/root/usr/bin/catorium"
[ -x "$bin" ] || { echo "no installed binary"; exit 1; }

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
log=$("$bin" --headless --frames 3 --data-dir "$tmp/data" --screenshot "$tmp/shot.png" 2>&1) || {
  echo "$log"; echo "the installed game did not start"; exit 1; }
grep -qF "assets: $share/catorium" <<<"$log" || { echo "$log"; echo "not the installed assets"; exit 1; }
[ -s "$tmp/shot.png" ] || { echo "no screenshot"; exit 1; }

desktop-file-validate "$share/applications/catorium.desktop"
appstreamcli validate --no-net "$share/metainfo/app.catorium.Catorium.metainfo.xml" >/dev/null
[ -s "$share/man/man6/catorium.6" ] || { echo "no man page"; exit 1; }

# Each hicolor icon is a PNG of its folder's size (width and height from the IHDR chunk).
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/catorium.png"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "$icon is ${w}x${h}"; exit 1; }
done
echo "installed game starts from $tmp/elsewhere with its own assets"
