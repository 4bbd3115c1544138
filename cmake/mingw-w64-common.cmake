# Shared part of the MinGW-w64 toolchain files; the including file sets TESSARA_MINGW_TRIPLE
# (x86_64-w64-mingw32 or i686-w64-mingw32) and TESSARA_MINGW_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TESSARA_MINGW_PROCESSOR})

# The posix-thread flavour: std::thread and std::mutex need it.
set(CMAKE_C_COMPILER ${TESSARA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSARA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSARA_MINGW_TRIPLE}-windres)

# A Qt for Windows given in CMAKE_PREFIX_PATH is a root of its own: packages are searched there as
# well as in the MinGW root, never in the Linux system folders.
set(CMAKE_FIND_ROOT_PATH /usr/${TESSARA_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the C and C++ run-times and winpthread statically, so that the programs and DLLs run
# on a bare Windows (or Wine) without MinGW's own DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Run the Windows programs (tests, the command-line tool) through Wine, headless, in a prefix of
# the build folder's own so that no user's ~/.wine is touched.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/winerun.sh ${TESSARA_WINE_NAMES}
                                  ${CMAKE_BINARY_DIR}/wineprefix)
