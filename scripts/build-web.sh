#!/usr/bin/env bash
# Builds the page into build-web/site/ (static files any web server can host). Installs
# Debian's emscripten and Wine's fonts when missing, and builds zlib and libspng for WebAssembly
# from Debian's source packages, fetched through a source entry of its own (nothing on the
# system changes). Emscripten's system libraries come prebuilt in Debian's package. The page's
# JavaScript libraries come from npm, pinned in web/vendor/package-lock.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${ASTAR_WEB_BUILD:-$root/build-web}
"$root/scripts/install-packages.sh" cmake ninja-build emscripten fonts-wine dpkg-dev
# Emscripten's optimiser runs Node scripts that need Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs

# Debian's source of a package, unpacked under $out/src; prints its folder.
apt_source() {
  local apt_dir=$out/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out/src"
  . /etc/os-release
  echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME main" >"$apt_dir/sources.list"
  local apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o APT::Get::List-Cleanup=0 -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update >&2
  rm -rf "$out/src/$1"-*
  (cd "$out/src" && apt-get "${apt_options[@]}" source "$1" >&2)
  find "$out/src" -maxdepth 1 -type d -name "$1-*" | head -n1
}

zlib=$out/zlib
if [ ! -f "$zlib/lib/libz.a" ]; then
  src=$(apt_source zlib)
  mkdir -p "$zlib/obj" "$zlib/lib" "$zlib/include"
  objects=()
  for name in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr \
    zutil; do
    emcc -O2 -c "$src/$name.c" -o "$zlib/obj/$name.o"
    objects+=("$zlib/obj/$name.o")
  done
  emar rcs "$zlib/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$zlib/include/"
fi

# libspng, so that a script's "png" writes the same bytes as the native runner.
spng=$out/spng
if [ ! -f "$spng/lib/libspng.a" ]; then
  src=$(apt_source libspng)
  mkdir -p "$spng/lib" "$spng/include"
  emcc -O2 -DSPNG_STATIC -I"$zlib/include" -c "$src/spng/spng.c" -o "$spng/spng.o"
  emar rcs "$spng/lib/libspng.a" "$spng/spng.o"
  cp "$src/spng/spng.h" "$spng/include/"
fi

vendor=$out/vendor
mkdir -p "$vendor"
cp "$root/web/vendor/package.json" "$root/web/vendor/package-lock.json" "$vendor/"
(cd "$vendor" && npm ci --no-audit --no-fund --loglevel=error)

emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTAR_WERROR=ON \
  -DASTAR_WITH_QT=OFF -DASTAR_THREADS=OFF -DASTAR_WITH_VIDEO=OFF -DASTAR_BUILD_TESTS=OFF \
  -DASTAR_BUILD_BENCH=OFF -DZLIB_INCLUDE_DIR="$zlib/include" \
  -DZLIB_LIBRARY="$zlib/lib/libz.a" -DASTAR_SPNG_INCLUDE_DIR="$spng/include" \
  -DASTAR_SPNG_LIBRARY="$spng/lib/libspng.a" -DASTAR_WEB_VENDOR="$vendor/node_modules" \
  -DASTAR_WEB_SITE="$out/site" >/dev/null
cmake --build "$out/cmake" --target astar_web_site
