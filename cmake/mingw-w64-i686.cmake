# Cross-building the 32-bit Windows program on Debian with MinGW-w64 (g++-mingw-w64-i686-posix,
# binutils-mingw-w64-i686), for 32-bit Windows and for Windows 10 on ARM, which emulates x86 only.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TARVEL_MINGW_PREFIX i686-w64-mingw32)
# The SSE2 unit rounds every operation to double, as the 64-bit program does; the x87 unit GCC uses by
# default keeps 80 bits and rounds twice, which now and then shows another last digit. Every processor
# that runs Windows 8 has SSE2, and nearly every one that runs 7.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
