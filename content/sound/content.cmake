# Sounds: tools/mkwav synthesises every cue of the score cues.txt into the program folder.
set(RAKO_SOUND_SCORE ${CMAKE_CURRENT_LIST_DIR}/cues.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RAKO_SOUND_SCORE})
file(STRINGS ${RAKO_SOUND_SCORE} rako_sound_heads REGEX "^\\[.+\\]")
set(RAKO_SOUND_FILES "")
foreach(head ${rako_sound_heads})
  string(REGEX REPLACE "^\\[([^]]+)\\].*$" "\\1" file "${head}")
  list(APPEND RAKO_SOUND_FILES ${RAKO_PROGRAM_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${RAKO_SOUND_FILES}
  COMMAND $<TARGET_FILE:mkwav> ${RAKO_SOUND_SCORE} ${RAKO_PROGRAM_DIR}
  DEPENDS mkwav ${RAKO_SOUND_SCORE}
  COMMENT "Synthesising the sound cues"
  VERBATIM)
list(APPEND RAKO_CONTENT_OUTPUTS ${RAKO_SOUND_FILES})
