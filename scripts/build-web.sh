#!/usr/bin/env bash
# Builds the page into build-web/site/ (static files any web server can host). Installs
# Debian's emscripten and Wine's fonts when missing, and builds zlib for WebAssembly from
# Debian's source package, fetched through a source entry of its own (nothing on the system
# changes). Emscripten's system libraries come prebuilt in Debian's package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${ASTAR_WEB_BUILD:-$root/build-web}
"$root/scripts/install-packages.sh" cmake ninja-build emscripten fonts-wine dpkg-dev
# Emscripten's optimiser runs Node scripts that need Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs

zlib=$out/zlib
if [ ! -f "$zlib/lib/libz.a" ]; then
  apt_dir=$out/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out/src"
  . /etc/os-release
  echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME main" >"$apt_dir/sources.list"
  apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o APT::Get::List-Cleanup=0 -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update
  rm -rf "$out/src"/zlib-*
  (cd "$out/src" && apt-get "${apt_options[@]}" source zlib)
  src=$(find "$out/src" -maxdepth 1 -type d -name 'zlib-*' | head -n1)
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

emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTAR_WERROR=ON \
  -DASTAR_WITH_QT=OFF -DASTAR_THREADS=OFF -DASTAR_WITH_VIDEO=OFF -DASTAR_BUILD_TESTS=OFF \
  -DASTAR_BUILD_BENCH=OFF -DZLIB_INCLUDE_DIR="$zlib/include" \
  -DZLIB_LIBRARY="$zlib/lib/libz.a" -DASTAR_WEB_SITE="$out/site" >/dev/null
cmake --build "$out/cmake" --target astar_web_site
