# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and std::mutex need). The trees built for Windows (Qt, SDL: scripts/build-windows)
# are named in RAKO_WIN64_ROOTS, a list, given on the command line or in the environment; they are
# searched besides mingw-w64's own, and programs always come from the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(RAKO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAKO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAKO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${RAKO_MINGW}-windres)
if(NOT RAKO_WIN64_ROOTS AND DEFINED ENV{RAKO_WIN64_ROOTS})
  set(RAKO_WIN64_ROOTS "$ENV{RAKO_WIN64_ROOTS}")
endif()
# The checks CMake compiles see the same trees.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RAKO_WIN64_ROOTS)
set(CMAKE_FIND_ROOT_PATH /usr/${RAKO_MINGW} ${RAKO_WIN64_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
