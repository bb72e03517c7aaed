# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer targets. With TV_FUZZERS every target gets coverage
# instrumentation, so the fuzzers see inside the libraries they call.
if(TV_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TV_FUZZERS needs clang")
  endif()
  if(NOT BUILD_TESTING)
    message(FATAL_ERROR "TV_FUZZERS needs BUILD_TESTING: the fuzzers use the test fixtures")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# tv_add_fuzzer(NAME SOURCE LIBRARIES...)
function(tv_add_fuzzer name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  tv_set_warnings(${name})
endfunction()
