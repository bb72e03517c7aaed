# SPDX-License-Identifier: GPL-3.0-or-later
# Menu entries, metainfo, icons, man pages and documents, in the places the
# freedesktop.org and Debian conventions give them.
find_program(TV_GZIP gzip REQUIRED)
set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${generated}")
add_custom_target(desktop_data ALL)

# tv_add_gzipped(SOURCE DESTINATION): gzips SOURCE at build time and installs
# it. -n leaves out the name and time, so the package is reproducible.
function(tv_add_gzipped source destination)
  get_filename_component(name "${source}" NAME)
  set(output "${generated}/${name}.gz")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${TV_GZIP}" -n9 -c "${source}" > "${output}"
    DEPENDS "${source}"
    VERBATIM)
  set_property(TARGET desktop_data APPEND PROPERTY SOURCES "${output}")
  install(FILES "${output}" DESTINATION "${destination}")
endfunction()

set(man1 "${CMAKE_INSTALL_MANDIR}/man1")

# The command-line pages come from each program's own --help and --version, so
# they cannot fall behind its options; that needs programs that run here.
find_program(TV_HELP2MAN help2man)
if(TV_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(tarvex-cli_summary "compress text into the game's code notation, list its dictionary")
  set(vesplin-cli_summary "list, find and overwrite the dictionary entries of a ROM image")
  foreach(cli IN ITEMS tarvex-cli vesplin-cli)
    set(page "${generated}/${cli}.1")
    add_custom_command(OUTPUT "${page}"
      COMMAND "${TV_HELP2MAN}" --no-info --name "${${cli}_summary}" --output "${page}"
              "$<TARGET_FILE:${cli}>"
      DEPENDS ${cli}
      VERBATIM)
    tv_add_gzipped("${page}" "${man1}")
  endforeach()
else()
  message(STATUS "No man pages for the command-line programs: help2man is missing, or the "
                 "programs cannot run on this machine")
endif()

if(TV_GUI)
  foreach(program IN LISTS TV_WINDOW_PROGRAMS)
    set(id "${TV_APP_ID_PREFIX}.${program}")
    configure_file("man/${program}.1.in" "${generated}/${program}.1" @ONLY)
    tv_add_gzipped("${generated}/${program}.1" "${man1}")
    configure_file("${id}.metainfo.xml.in" "${generated}/${id}.metainfo.xml" @ONLY)
    install(FILES "${generated}/${id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    install(FILES "${id}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  endforeach()
  include(icons/Icons.cmake)
  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endif()

# The package is native (its version has no Debian revision), so its one
# changelog is changelog.gz.
configure_file(changelog.in "${generated}/changelog" @ONLY)
tv_add_gzipped("${generated}/changelog" "${TV_DOC_DIR}")
install(FILES copyright DESTINATION "${TV_DOC_DIR}")
# Vesplin Script's help names this place for the README.
tv_add_gzipped("${PROJECT_SOURCE_DIR}/README.md" "${TV_DOC_DIR}")
