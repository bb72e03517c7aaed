# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=... -DFOLDER=... -P LeavesHomeAlone.cmake: runs the test
# program as a person would start it by hand, with its home and configuration
# folder an empty FOLDER, and fails unless the program passes and FOLDER is
# still empty after it.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
set(ENV{HOME} "${FOLDER}")
set(ENV{XDG_CONFIG_HOME} "${FOLDER}/.config")
foreach(variable XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR)
  unset(ENV{${variable}})
endforeach()
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
file(GLOB_RECURSE left LIST_DIRECTORIES true "${FOLDER}/*")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${result}):\n${output}")
endif()
if(left)
  message(FATAL_ERROR "${PROGRAM} wrote into the home it was given: ${left}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
