# Shared by the mingw-w64 cross toolchains; the including file sets TALLYFOX_MINGW_TRIPLET.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 6.0)

# The "-win32" thread model needs no winpthread DLL and links the smallest program.
find_program(CMAKE_CXX_COMPILER NAMES ${TALLYFOX_MINGW_TRIPLET}-g++-win32 ${TALLYFOX_MINGW_TRIPLET}-g++
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TALLYFOX_MINGW_TRIPLET}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${TALLYFOX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# RapidJSON is header-only and the same for every target, but the host's /usr/include must not
# join the cross compiler's search path (its C library headers would shadow mingw's). A folder
# holding nothing but a link to the host's rapidjson directory gives the one without the other.
if(NOT DEFINED RAPIDJSON_INCLUDE_DIR AND EXISTS /usr/include/rapidjson/document.h
   AND DEFINED CMAKE_BINARY_DIR)
  set(_tallyfox_rapidjson_stage ${CMAKE_BINARY_DIR}/rapidjson-include)
  if(NOT EXISTS ${_tallyfox_rapidjson_stage}/rapidjson)
    file(MAKE_DIRECTORY ${_tallyfox_rapidjson_stage})
    file(CREATE_LINK /usr/include/rapidjson ${_tallyfox_rapidjson_stage}/rapidjson SYMBOLIC)
  endif()
  set(RAPIDJSON_INCLUDE_DIR ${_tallyfox_rapidjson_stage} CACHE PATH "RapidJSON headers")
endif()
