# The fuzz build (the `fuzz` preset): clang with libFuzzer coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer on every target, so the libraries under test are instrumented too.
option(TALLYFOX_FUZZ "Build only the drill, its models and the fuzz targets (clang, libFuzzer)"
       OFF)

if(TALLYFOX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (libFuzzer); configure with the fuzz preset")
  endif()
  set(TALLYFOX_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                          -fno-omit-frame-pointer)
  add_compile_options(${TALLYFOX_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
