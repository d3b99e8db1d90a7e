# Cross-building the 64-bit Windows program on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix,
# binutils-mingw-w64-x86-64). On Windows itself, MSYS2's MinGW-w64 or Visual Studio needs no toolchain file.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARVEL_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
