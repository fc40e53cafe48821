# Address and undefined-behaviour sanitizers for every target (the `sanitize` preset). Any
# report stops the program, so a test that trips one fails.
option(TALLYFOX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TALLYFOX_SANITIZE)
  set(TALLYFOX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                              -fno-omit-frame-pointer)
  add_compile_options(${TALLYFOX_SANITIZE_FLAGS})
  add_link_options(${TALLYFOX_SANITIZE_FLAGS})
endif()

# Debian's RapidJSON 1.1.0 adds an offset to its parser stack's null pointer before the first
# allocation (fixed upstream after 1.1.0). The sum is only compared, never used, but UBSan's
# pointer-overflow check stops on it, so that one check is off for the files that parse or write
# JSON.
function(tallyfox_exempt_json_parser)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/json_reader.cpp
                              TARGET_DIRECTORY tallyfox_platform
                              PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
  # The map writer's JSON writer keeps the same stack.
  if(TARGET write_program_map)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/write_program_map.cpp
                                TARGET_DIRECTORY write_program_map
                                PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
  endif()
  if(TARGET tallyfox_test_data_files)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/layout_file.cpp
                                ${PROJECT_SOURCE_DIR}/tests/support/style_file.cpp
                                TARGET_DIRECTORY tallyfox_test_data_files
                                PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
  endif()
endfunction()
if(TALLYFOX_SANITIZE OR TALLYFOX_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tallyfox_exempt_json_parser)
endif()
