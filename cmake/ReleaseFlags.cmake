# The flags a new build tree starts with for its Release type: Debian's -O2, not
# CMake's -O3, which made the program 60 % larger for no time the game spends
# that could be measured. CMAKE_<LANG>_FLAGS_RELEASE still overrides them.
set(CMAKE_C_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
