# The three data files: readable UTF-8 sources here, each holding its texts in Japanese and in
# every other language of the game, turned by mkdat into files with CR LF line ends: the Japanese
# set in Shift_JIS in the program folder, each other language's in UTF-8 in its folder (en/, fr/).
# Each list gives the fields of one row, in file order (words: a text the player reads, in every
# language).
set(RAKO_DATA_FIELDS_item name:words about:words kind:number value:number)
set(RAKO_DATA_FIELDS_pic name:words about:words file:text)
set(RAKO_DATA_FIELDS_stage1 name:words about:words cg:text
    line1:words line2:words line3:words line4:words line5:words
    gift1:byte gift2:byte gift3:byte gift4:byte gift5:byte)

foreach(rako_data_file item pic stage1)
  set(rako_data_source ${CMAKE_CURRENT_LIST_DIR}/${rako_data_file}.txt)
  foreach(rako_data_lang ${RAKO_LANGUAGES})
    if(rako_data_lang STREQUAL "ja")
      set(rako_data_dir ${RAKO_PROGRAM_DIR})
    else()
      set(rako_data_dir ${RAKO_PROGRAM_DIR}/${rako_data_lang})
    endif()
    set(rako_data_output ${rako_data_dir}/${rako_data_file}.dat)
    add_custom_command(
      OUTPUT ${rako_data_output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${rako_data_dir}
      COMMAND $<TARGET_FILE:mkdat> --lang ${rako_data_lang} ${rako_data_source} ${rako_data_output}
              ${RAKO_DATA_FIELDS_${rako_data_file}}
      DEPENDS mkdat ${rako_data_source}
      COMMENT "Making ${rako_data_file}.dat (${rako_data_lang})"
      VERBATIM)
    list(APPEND RAKO_CONTENT_OUTPUTS_${rako_data_lang} ${rako_data_output})
  endforeach()
endforeach()
