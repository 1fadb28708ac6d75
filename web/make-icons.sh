#!/usr/bin/env bash
# Draws the home-screen icons (web/icons/icon-192.png, icon-512.png) from packaging/germfall.svg with
# headless chromium. Run by hand when the icon changes; the PNGs are kept in the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for s in 192 512; do
  cat >"$tmp/icon.html" <<HTML
<html><body style="margin:0;background:transparent"><div style="width:${s}px;height:${s}px;border-radius:22%;
background:#0d2233;display:flex;align-items:center;justify-content:center">
<img src="file://$here/../packaging/germfall.svg" style="width:86%;height:86%"></div></body></html>
HTML
  chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --default-background-color=00000000 \
    --user-data-dir="$tmp/profile" --window-size=$s,$s --screenshot="$here/icons/icon-$s.png" \
    "file://$tmp/icon.html" 2>/dev/null
done
