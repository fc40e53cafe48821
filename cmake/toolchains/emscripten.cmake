# The browser build: Debian's emscripten, whose own libc++ compiles the C++20 the models use.
# Its JavaScript optimiser needs acorn from Debian's node-acorn, found through NODE_PATH.
set(ENV{NODE_PATH} /usr/share/nodejs)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# RapidJSON is headers only; the cross build sees them through a folder that holds nothing
# else, so that no header of the build machine's C library comes in with them.
set(rapidjson_view ${CMAKE_BINARY_DIR}/rapidjson-include)
if(NOT EXISTS ${rapidjson_view}/rapidjson)
  file(MAKE_DIRECTORY ${rapidjson_view})
  file(CREATE_LINK /usr/include/rapidjson ${rapidjson_view}/rapidjson SYMBOLIC)
endif()
set(RAPIDJSON_INCLUDE_DIR ${rapidjson_view} CACHE PATH "RapidJSON headers for the browser build")
