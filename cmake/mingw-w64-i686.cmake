# Toolchain for 32-bit Windows: Debian's g++-mingw-w64-i686-posix. Its programs run only where
# 32-bit Wine (the wine32 loader in /usr/lib/wine) is installed; otherwise it is a build check.
set(TESSARA_MINGW_TRIPLE i686-w64-mingw32)
set(TESSARA_MINGW_PROCESSOR X86)
set(TESSARA_WINE_NAMES wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
