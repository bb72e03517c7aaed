# SPDX-License-Identifier: GPL-3.0-or-later
# tv_add_windows_resource(TARGET PRODUCT VERSION DESCRIPTION ICON_NAME): gives a
# Windows program its version information and, when the painted icons were
# written (TV_WINDOWS_ICONS, see scripts/build-windows.sh), its icon, both of
# which Explorer shows.
set(TV_WINDOWS_ICONS "" CACHE PATH
    "Folder holding Tarvex.ico, Vesplin.ico and VesplinScript.ico for the Windows resources")

function(tv_add_windows_resource target product version description icon_name)
  if(NOT TARGET ${target})
    return()
  endif()
  string(REPLACE "." ";" parts "${version}")
  list(GET parts 0 TV_RC_MAJOR)
  list(GET parts 1 TV_RC_MINOR)
  list(GET parts 2 TV_RC_PATCH)
  set(TV_RC_VERSION "${version}")
  set(TV_RC_NAME "${target}")
  set(TV_RC_PRODUCT "${product}")
  set(TV_RC_DESCRIPTION "${description}")
  set(TV_RC_ICON_LINE "")
  if(TV_WINDOWS_ICONS)
    set(TV_RC_ICON_LINE "1 ICON \"${TV_WINDOWS_ICONS}/${icon_name}.ico\"")
  endif()
  set(rc "${CMAKE_BINARY_DIR}/windows-resources/${target}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/windows_resource.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()
