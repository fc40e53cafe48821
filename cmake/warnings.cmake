# Warnings for the project's own targets (not for third-party headers, which come in as SYSTEM).
add_library(tallyfox_warnings INTERFACE)
target_compile_options(tallyfox_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${TALLYFOX_WERROR}>:-Werror>)
