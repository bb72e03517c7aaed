# SPDX-License-Identifier: GPL-3.0-or-later
# One place decides the warnings of every target of the project.
function(tv_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    if(TV_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
      -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports std::string concatenation in optimised builds as
      # overlapping memcpy (its bug 105329), a false alarm.
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(MINGW)
      # The mingw-w64 GCC 12 at -O3 takes the std::string members of test
      # tables built in place for maybe uninitialised, a false alarm that the
      # Linux builds of the same code do not give.
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(TV_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
