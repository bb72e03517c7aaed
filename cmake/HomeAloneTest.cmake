# SPDX-License-Identifier: GPL-3.0-or-later
# tv_add_home_alone_test(TARGET): a test that runs the test program TARGET
# whole, started as by hand with an empty home and configuration folder, and
# fails if anything is left there (cmake/LeavesHomeAlone.cmake). Not under an
# emulator, where a second run of every program would double the slowest step.
function(tv_add_home_alone_test target)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  add_test(NAME ${target}_leaves_home_alone
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}>
                   -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/${target}-home
                   -P ${PROJECT_SOURCE_DIR}/cmake/LeavesHomeAlone.cmake)
  set_tests_properties(${target}_leaves_home_alone PROPERTIES ENVIRONMENT
                       QT_QPA_PLATFORM=${TV_TEST_QT_PLATFORM})
endfunction()
