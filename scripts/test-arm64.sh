#!/usr/bin/env bash
# Cross-builds the Qt-free core, its tests and the runner for arm64 (build-arm64/ unless a
# folder is given) and runs them under qemu-aarch64: the core tests (the arithmetic's
# comparisons with the x87 skip themselves there), then the golden, scenario and stored
# scripts, whose output must equal the stored x86-64 output byte for byte.
#
# zlib, libspng and GoogleTest for arm64 come from Debian's archive: apt-get downloads them
# with state of its own inside the build folder (the system's architectures and package lists
# stay as they are) and dpkg-deb unpacks them there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-arm64}
sysroot=$dir/sysroot
packages=(zlib1g:arm64 zlib1g-dev:arm64 libspng0:arm64 libspng-dev:arm64 libgtest-dev:arm64)

unpack_packages() {
  [ -f "$sysroot/.unpacked" ] && return
  local apt=$dir/apt
  rm -rf "$apt" "$sysroot"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/debs" "$sysroot"
  touch "$apt/status"
  local options=(-q -o APT::Architecture=arm64 -o APT::Architectures::=arm64
    -o Dir::State::Lists="$apt/lists" -o Dir::State::status="$apt/status"
    -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
  apt-get "${options[@]}" update >/dev/null
  (cd "$apt/debs" && apt-get "${options[@]}" download "${packages[@]}" >/dev/null)
  for deb in "$apt"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Links to absolute paths (libz.so) point into the unpacked folder instead.
  find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  touch "$sysroot/.unpacked"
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

libs=$sysroot/usr/lib/aarch64-linux-gnu:$sysroot/lib/aarch64-linux-gnu
run_arm64() {
  qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH="$libs" "$@"
}

# Plays every NAME.txt of a folder in a fresh working folder; its standard output must equal
# NAME.dump, and each file NAME.FILE beside it the file FILE the script wrote.
play_folder() {
  local folder=$1 failed=0 played=0 script name work file
  for script in "$folder"/*.txt; do
    name=$(basename "$script" .txt)
    work=$(mktemp -d)
    if ! (cd "$work" && run_arm64 "$dir/astar-graph-run" "$script" >"$work/.out"); then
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
run_arm64 "$dir/tests/core_tests" --gtest_brief=1
status=0
for folder in tests/golden tests/scenarios tests/arm64; do
  play_folder "$root/$folder" || status=1
done
exit $status
