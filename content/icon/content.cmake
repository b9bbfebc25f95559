# The game's icon: tools/mkicon renders the drawing rako.svg into the program folder at the sizes
# desktops ask for (rako-16.png ... rako-256.png); the windows carry it, and the install puts it
# into the desktop's icon theme beside the drawing itself.
set(RAKO_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/rako.svg)
set(RAKO_ICON_SIZES 16 24 32 48 64 128 256)
set(RAKO_ICON_FILES "")
foreach(size ${RAKO_ICON_SIZES})
  list(APPEND RAKO_ICON_FILES ${RAKO_PROGRAM_DIR}/rako-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${RAKO_ICON_FILES}
  COMMAND $<TARGET_FILE:mkicon> ${RAKO_ICON_SVG} ${RAKO_PROGRAM_DIR} ${RAKO_ICON_SIZES}
  DEPENDS mkicon ${RAKO_ICON_SVG}
  COMMENT "Rendering the icon"
  VERBATIM)
list(APPEND RAKO_CONTENT_OUTPUTS ${RAKO_ICON_FILES})
# The desktop's icon theme (Windows has none: the windows carry the icon).
if(NOT WIN32)
  foreach(size ${RAKO_ICON_SIZES})
    install(FILES ${RAKO_PROGRAM_DIR}/rako-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME rako.png)
  endforeach()
  install(FILES ${RAKO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
