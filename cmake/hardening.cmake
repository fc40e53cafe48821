# Hardening of the Linux build: position-independent executables, read-only relocations bound
# at start-up, stack protector and stack-clash probes, fortified libc calls and control-flow
# protection (endbr64 landing pads). Applied to every target of the project, so the program and
# the libraries linked into it agree.
# Sanitizer and fuzzing builds leave it out: their runtimes replace the same checks.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(TALLYFOX_HARDENING "Harden the Linux build (PIE, full RELRO, stack protector, fortify)"
       ON)

if(TALLYFOX_HARDENING AND NOT WIN32 AND NOT TALLYFOX_SANITIZE AND NOT TALLYFOX_FUZZ)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)

  add_compile_options(-fstack-protector-strong -fstack-clash-protection)
  # Fortify needs the optimiser to know object sizes; at -O0 it would only warn.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  check_cxx_compiler_flag(-fcf-protection TALLYFOX_HAS_CF_PROTECTION)
  if(TALLYFOX_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(-Wl,-z,relro,-z,now -Wl,-z,noexecstack)
endif()
