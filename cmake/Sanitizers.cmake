# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizer build applies to every target, third-party code excepted, so a
# memory fault anywhere in our code stops the test that ran into it.
if(TV_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "TV_SANITIZE needs clang or gcc")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
