#!/usr/bin/env bash
# Puts the built game and the page into a site folder: make-site.sh BUILD_DIR SITE_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$1
site=$2
rm -rf "$site"
mkdir -p "$site/icons"
cp "$build/germfall.js" "$build/germfall.wasm" "$build/germfall.data" "$site/"
cp "$here/page.js" "$here/manifest.webmanifest" "$site/"
cp "$here"/icons/*.png "$site/icons/"
cp "$root/packaging/germfall.svg" "$site/icons/"

# The loading bar's total, known before the first byte arrives (servers may gzip and drop the length).
wasm=$(stat -c %s "$site/germfall.wasm")
data=$(stat -c %s "$site/germfall.data")
sed "s|<!--germfall-sizes-->|<script>window.germfallSizes = { wasm: $wasm, data: $data };</script>|" \
  "$here/index.html" >"$site/index.html"

# The offline cache is named after the content of this build.
files=(index.html page.js germfall.js germfall.wasm germfall.data manifest.webmanifest icons/icon-192.png
       icons/icon-512.png icons/germfall.svg)
version=$(cd "$site" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' ./ "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%, }|" "$here/sw.js" >"$site/sw.js"
