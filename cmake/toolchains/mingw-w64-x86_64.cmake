# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads). The programs link the
# C and C++ runtimes and winpthread statically: they must run on a bare Windows, importing only
# system DLLs (tests/windows checks that).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEMBROOK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEMBROOK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEMBROOK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEMBROOK_MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW tree only, never from the host's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${ZEMBROOK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

# CTest runs every test program under Wine, in a prefix of the build's own.
cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE toolchain_dir)
set(CMAKE_CROSSCOMPILING_EMULATOR ${toolchain_dir}/../../tests/windows/wine_run.sh)
