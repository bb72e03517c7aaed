# SPDX-License-Identifier: GPL-3.0-or-later
# tv_add_qt_test(NAME LIBRARIES...): the Qt Test program NAME, built from
# NAME.cpp beside it and run by ctest on TV_TEST_QT_PLATFORM (off screen unless
# the build says otherwise).
function(tv_add_qt_test name)
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Test)
  tv_set_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=${TV_TEST_QT_PLATFORM})
endfunction()
