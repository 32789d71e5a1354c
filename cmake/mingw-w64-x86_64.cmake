# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, for std::thread and std::mutex), run under Wine where it is there:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DGALEWRIGHT_GUI=OFF
# Without Qt the programs are linked statically, so they need no DLL beside
# them. With Qt (GALEWRIGHT_MINGW_STATIC=OFF) they share the compiler's
# runtime DLLs with Qt's, which are copied beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GALEWRIGHT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GALEWRIGHT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GALEWRIGHT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GALEWRIGHT_MINGW_TRIPLE}-windres)

# Libraries and headers (zlib from libz-mingw-w64-dev) only from the MinGW
# tree, programs from the build machine.
# More roots (the cross-built Qt and image libraries) come from the command line.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${GALEWRIGHT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

option(GALEWRIGHT_MINGW_STATIC "Link the compiler's runtime into each program" ON)
if(GALEWRIGHT_MINGW_STATIC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

# ctest runs the tests through Wine.
find_program(GALEWRIGHT_WINE NAMES wine wine64 wine-stable)
if(GALEWRIGHT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GALEWRIGHT_WINE})
endif()
