#!/usr/bin/env bash
# Cross-builds the Qt-free core, its tests and the runner for arm64 (build-arm64/ unless a
# folder is given) and runs them under qemu-aarch64: the core tests (the arithmetic's
# comparisons with the x87 skip themselves there), then the golden, scenario and stored
# scripts, whose output must equal the stored x86-64 output byte for byte.
#
# The programs are linked statically: Debian's qemu-aarch64 7.2 hangs on some hosts in any
# dynamically linked arm64 program that starts a thread, while static ones run. zlib and
# GoogleTest come as static archives in Debian's arm64 packages; libspng, which Debian ships
# shared only, is compiled here from Debian's source package of the host's version (as Debian
# builds it, without processor-specific code), so that PNG files equal the host's byte for byte.
# apt-get downloads them with state of its own inside the build folder (the system's
# architectures, sources and package lists stay as they are) and dpkg-deb unpacks them there.
#
# Before the tests a tiny threaded program shows whether threads run under this qemu. Where
# they hang (or ASTAR_ARM64_NO_THREADS=1 says to act so, to test this path) only what needs no
# second thread runs: the core tests that start none and the scripts with --threads 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-arm64}
sysroot=$dir/sysroot
libdir=$sysroot/usr/lib/aarch64-linux-gnu
packages=(zlib1g-dev:arm64 libgtest-dev:arm64)

# The core tests that start a thread (found with qemu-aarch64 -strace): the thread pool, the
# frame worker and the results on several thread counts.
threaded_tests='ThreadPool.*:FrameWorkerTest.*:NeighbourPassTest.EqualsScanningEveryNodeInIndexOrder'
threaded_tests+=':FrameTest.SameResultsAndPicturesOnEveryThreadCount'
threaded_tests+=':PixelCanvas.BandsOnEveryThreadCountDrawThePictureOfOneCanvas'

unpack_packages() {
  [ -f "$sysroot/.unpacked-static" ] && return
  local apt=$dir/apt
  # New libraries: the build folder is configured anew too.
  rm -rf "$apt" "$sysroot" "$dir/CMakeCache.txt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/debs" "$apt/src" \
    "$apt/sources.list.d" "$sysroot"
  touch "$apt/status"
  # The system's sources, with their source packages too.
  sed 's/^deb \(.*\)/deb \1\ndeb-src \1/' /etc/apt/sources.list >"$apt/sources.list" 2>/dev/null || true
  for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -e 's/^deb \(.*\)/deb \1\ndeb-src \1/' -e 's/^Types: deb$/Types: deb deb-src/' \
      "$file" >"$apt/sources.list.d/$(basename "$file")"
  done
  local options=(-q -o APT::Architecture=arm64 -o APT::Architectures::=arm64
    -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists" -o Dir::State::status="$apt/status"
    -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
  apt-get "${options[@]}" update >/dev/null
  (cd "$apt/debs" && apt-get "${options[@]}" download "${packages[@]}" >/dev/null)
  for deb in "$apt"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Static archives only, so that every library is linked into the programs.
  find "$sysroot" -name '*.so*' -delete

  local version spng=libspng
  version=$(dpkg-query -W -f '${Version}' libspng-dev 2>/dev/null || true)
  [ -z "$version" ] || spng+="=$version"
  (cd "$apt/src" && apt-get "${options[@]}" source --download-only "$spng" >/dev/null &&
    tar -xzf libspng_*.orig.tar.gz)
  local source
  source=$(echo "$apt"/src/libspng-*/spng)
  aarch64-linux-gnu-gcc -O2 -DSPNG_DISABLE_OPT -I"$sysroot/usr/include" -c "$source/spng.c" \
    -o "$apt/spng.o"
  aarch64-linux-gnu-ar rcs "$libdir/libspng.a" "$apt/spng.o"
  cp "$source/spng.h" "$sysroot/usr/include/"
  cat >"$libdir/pkgconfig/spng.pc" <<PC
prefix=/usr
includedir=\${prefix}/include
libdir=\${prefix}/lib/aarch64-linux-gnu

Name: spng
Description: PNG decoding and encoding library, static
Version: ${version:-unknown}
Requires: zlib
Libs: -L\${libdir} -lspng
Cflags: -I\${includedir}
PC
  touch "$sysroot/.unpacked-static"
}

build() {
  local generator=()
  [ -f "$dir/CMakeCache.txt" ] || ! command -v ninja >/dev/null || generator=(-G Ninja)
  local launcher=()
  ! command -v ccache >/dev/null || launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$dir" "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DASTAR_ARM64_SYSROOT="$sysroot" \
    -DCMAKE_BUILD_TYPE=Release -DASTAR_WERROR=ON -DASTAR_WITH_QT=OFF -DASTAR_WITH_VIDEO=OFF \
    -DASTAR_BUILD_BENCH=OFF >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target core_tests astar-graph-run
}

# Starts and joins one thread, linked as the programs are; runs in a few milliseconds where
# threads work under qemu.
threads_run() {
  [ "${ASTAR_ARM64_NO_THREADS:-0}" != 1 ] || return 1
  printf '#include <thread>\nint main() { std::jthread([] {}).join(); }\n' |
    aarch64-linux-gnu-g++ -std=c++20 -static -pthread -x c++ - -o "$dir/thread-probe"
  timeout 20 qemu-aarch64 "$dir/thread-probe"
}

run_arm64() {
  qemu-aarch64 "$@"
}

# Plays every NAME.txt of a folder in a fresh working folder; its standard output must equal
# NAME.dump, and each file NAME.FILE beside it the file FILE the script wrote.
play_folder() {
  local folder=$1 failed=0 played=0 script name work file
  for script in "$folder"/*.txt; do
    name=$(basename "$script" .txt)
    work=$(mktemp -d)
    if ! (cd "$work" && run_arm64 "$dir/astar-graph-run" "${threads[@]}" "$script" >"$work/.out"); then
      echo "arm64: $script stopped with an error" >&2
      failed=1
    elif ! cmp -s "$work/.out" "$folder/$name.dump"; then
      echo "arm64: $script gives another output than $name.dump" >&2
      diff "$folder/$name.dump" "$work/.out" | head -5 >&2 || true
      failed=1
    fi
    for file in "$folder/$name".*; do
      case $file in *.txt | *.dump) continue ;; esac
      if ! cmp -s "$file" "$work/${file#"$folder/$name."}"; then
        echo "arm64: $script wrote another ${file#"$folder/$name."} than $(basename "$file")" >&2
        failed=1
      fi
    done
    rm -rf "$work"
    played=$((played + 1))
  done
  echo "arm64: $played scripts of $folder played"
  return $failed
}

unpack_packages
build
threads=()
if threads_run; then
  run_arm64 "$dir/tests/core_tests" --gtest_brief=1
else
  echo "arm64: a program that starts a thread hangs under this qemu-aarch64, so the core tests" \
    "that start threads are left out and the scripts run with --threads 1"
  threads=(--threads 1)
  # Bounded all the same: a core test that starts a thread and is missing from the list
  # would hang.
  timeout 600 qemu-aarch64 "$dir/tests/core_tests" --gtest_brief=1 \
    --gtest_filter="-$threaded_tests" || {
    echo "arm64: the core tests without threads failed or hung (status $?)" >&2
    exit 1
  }
fi
status=0
for folder in tests/golden tests/scenarios tests/arm64; do
  play_folder "$root/$folder" || status=1
done
exit $status
