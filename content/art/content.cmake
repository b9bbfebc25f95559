# Pictures: tools/mkart draws every picture that pictures.txt lists, and assembles every visitor
# portrait that portraits.txt describes, into the program folder.
set(RAKO_ART_LIST ${CMAKE_CURRENT_LIST_DIR}/pictures.txt)
set(RAKO_PORTRAIT_LIST ${CMAKE_CURRENT_LIST_DIR}/portraits.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RAKO_ART_LIST} ${RAKO_PORTRAIT_LIST})
file(STRINGS ${RAKO_ART_LIST} rako_art_rows REGEX "^[A-Za-z0-9_]")
set(RAKO_ART_FILES "")
foreach(row ${rako_art_rows})
  string(REGEX MATCH "^[^ \t]+" file "${row}")
  list(APPEND RAKO_ART_FILES ${RAKO_PROGRAM_DIR}/${file})
endforeach()
file(STRINGS ${RAKO_PORTRAIT_LIST} rako_portrait_heads REGEX "^\\[.+\\]")
foreach(head ${rako_portrait_heads})
  string(REGEX REPLACE "^\\[([^]]+)\\].*$" "\\1" file "${head}")
  list(APPEND RAKO_ART_FILES ${RAKO_PROGRAM_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${RAKO_ART_FILES}
  COMMAND $<TARGET_FILE:mkart> ${RAKO_ART_LIST} ${RAKO_PORTRAIT_LIST} ${RAKO_PROGRAM_DIR}
  DEPENDS mkart ${RAKO_ART_LIST} ${RAKO_PORTRAIT_LIST}
  COMMENT "Drawing the pictures"
  VERBATIM)
list(APPEND RAKO_CONTENT_OUTPUTS ${RAKO_ART_FILES})
