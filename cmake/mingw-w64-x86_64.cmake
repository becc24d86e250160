# Cross-builds the Windows program (64-bit) with Debian's mingw-w64, the compiler
# with POSIX threads: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KOLVANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KOLVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOLVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KOLVANE_MINGW_TRIPLET}-windres)

# Headers and libraries come from the mingw tree only; glibc's must never reach
# the Windows build.
set(CMAKE_FIND_ROOT_PATH /usr/${KOLVANE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, libgcc and winpthread go into each program, so it needs no DLL
# beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests of the Windows build run through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
