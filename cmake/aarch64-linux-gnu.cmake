# Cross-building for arm64 Linux with Debian's cross compiler (g++-aarch64-linux-gnu). The
# libraries beyond the C and C++ runtimes (zlib, libspng, GoogleTest) are static archives in
# ASTAR_ARM64_SYSROOT, as scripts/test-arm64.sh makes it. The programs are linked statically,
# because Debian's qemu-aarch64 7.2 hangs on some hosts in a dynamically linked program that
# starts a thread; they run under qemu-aarch64 as they are. Video and Qt are left out.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(ASTAR_ARM64_SYSROOT "" CACHE PATH "Folder with Debian's arm64 packages unpacked")
# try_compile projects read this file again and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ASTAR_ARM64_SYSROOT)
set(arm64_libs ${ASTAR_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu)

# Libraries and packages from the cross runtime and the unpacked folder only; programs from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${ASTAR_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config reads the arm64 packages' files and prefixes their paths with the folder.
set(ENV{PKG_CONFIG_LIBDIR} ${arm64_libs}/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ASTAR_ARM64_SYSROOT})

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
