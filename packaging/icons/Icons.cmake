# SPDX-License-Identifier: GPL-3.0-or-later
# Each program's icon is one SVG, drawn on the same 32-unit grid as the window
# icon that the program paints. The PNGs for the fixed sizes of the icon theme
# are each rendered from the SVG rather than scaled from one picture, so every
# size stays sharp.
find_program(TV_RSVG_CONVERT rsvg-convert REQUIRED)

add_custom_target(icons ALL)
set(TV_HICOLOR_DIR "${CMAKE_CURRENT_BINARY_DIR}/hicolor")
foreach(program IN LISTS TV_WINDOW_PROGRAMS)
  set(id "${TV_APP_ID_PREFIX}.${program}")
  set(svg "${CMAKE_CURRENT_SOURCE_DIR}/icons/${id}.svg")
  install(FILES "${svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  foreach(size IN LISTS TV_ICON_SIZES)
    set(folder "${TV_HICOLOR_DIR}/${size}x${size}/apps")
    set(png "${folder}/${id}.png")
    file(MAKE_DIRECTORY "${folder}")
    add_custom_command(OUTPUT "${png}"
      COMMAND "${TV_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${svg}"
      DEPENDS "${svg}"
      VERBATIM)
    set_property(TARGET icons APPEND PROPERTY SOURCES "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
endforeach()
