# 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64): the same sources, for running
# under a 64-bit-only Wine.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TALLYFOX_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
