# SPDX-License-Identifier: GPL-3.0-or-later
# tv_add_qt_test(NAME LIBRARIES...): the Qt Test program NAME, built from
# NAME.cpp beside it and run by ctest on TV_TEST_QT_PLATFORM (off screen unless
# the build says otherwise), with its configuration and data folders in a
# folder of its own (gametext/tests/support/own_user_folders.cpp).
function(tv_add_qt_test name)
  add_executable(${name} ${name}.cpp "${PROJECT_SOURCE_DIR}/gametext/tests/support/own_user_folders.cpp")
  target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Test)
  tv_set_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=${TV_TEST_QT_PLATFORM})
  tv_add_home_alone_test(${name})
endfunction()
