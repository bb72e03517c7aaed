# SPDX-License-Identifier: GPL-3.0-or-later
# tv_discover_tests(TARGET [PROPERTIES ...]): hands every test of the
# GoogleTest program TARGET to ctest. The tests are listed when ctest runs, not
# at build time, so that a cross build needs no emulator to build. A program
# run through an emulator (wine) takes seconds to start, more than the few
# that listing its tests is given by default. Every test program keeps its
# configuration and data folders in a folder of its own
# (gametext/tests/support/own_user_folders.cpp).
function(tv_discover_tests target)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/gametext/tests/support/own_user_folders.cpp")
  set(timeout)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(timeout DISCOVERY_TIMEOUT 120)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${timeout} ${ARGN})
  tv_add_home_alone_test(${target})
endfunction()
