# Toolchain for 64-bit Windows: Debian's g++-mingw-w64-x86-64-posix, programs run under wine64.
set(TESSARA_MINGW_TRIPLE x86_64-w64-mingw32)
set(TESSARA_MINGW_PROCESSOR AMD64)
set(TESSARA_WINE_NAMES wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
