# Every compile goes through ccache when it is installed, so that a second build of the same
# sources (a rebuild, the other presets of the test command, the next run on this machine) takes
# its objects from the cache. The cache is ccache's own (~/.cache/ccache, or CCACHE_DIR).
# TALLYFOX_CCACHE=OFF, a launcher given on the command line, or CCACHE_DISABLE=1 in the
# environment (the reproducibility test's second release build) compiles everything afresh.
option(TALLYFOX_CCACHE "Compile through ccache when it is installed" ON)
if(NOT TALLYFOX_CCACHE OR CMAKE_CXX_COMPILER_LAUNCHER)
  return()
endif()
find_program(TALLYFOX_CCACHE_PROGRAM ccache)
if(NOT TALLYFOX_CCACHE_PROGRAM)
  return()
endif()
# The test programs include a precompiled header: ccache can cache those compiles only when it
# may ignore the macros defined around the header and the __TIME__/__DATE__ it fixes.
set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env
    CCACHE_SLOPPINESS=pch_defines,time_macros
    ${TALLYFOX_CCACHE_PROGRAM})
