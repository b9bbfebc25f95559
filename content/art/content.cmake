# Pictures: tools/mkart draws every picture that pictures.txt lists into the program folder.
set(RAKO_ART_LIST ${CMAKE_CURRENT_LIST_DIR}/pictures.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RAKO_ART_LIST})
file(STRINGS ${RAKO_ART_LIST} rako_art_rows REGEX "^[A-Za-z0-9_]")
set(RAKO_ART_FILES "")
foreach(row ${rako_art_rows})
  string(REGEX MATCH "^[^ \t]+" file "${row}")
  list(APPEND RAKO_ART_FILES ${RAKO_PROGRAM_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${RAKO_ART_FILES}
  COMMAND $<TARGET_FILE:mkart> ${RAKO_ART_LIST} ${RAKO_PROGRAM_DIR}
  DEPENDS mkart ${RAKO_ART_LIST}
  COMMENT "Drawing the pictures"
  VERBATIM)
list(APPEND RAKO_CONTENT_OUTPUTS ${RAKO_ART_FILES})
