# The three data files: readable UTF-8 sources here, turned by mkdat into Shift_JIS files with
# CR LF line ends in the program folder. Each list gives the fields of one row, in file order.
set(RAKO_DATA_FIELDS_item name:text about:text kind:number value:number)
set(RAKO_DATA_FIELDS_pic name:text about:text file:text)
set(RAKO_DATA_FIELDS_stage1 name:text about:text cg:text
    line1:text line2:text line3:text line4:text line5:text
    gift1:byte gift2:byte gift3:byte gift4:byte gift5:byte)

foreach(rako_data_file item pic stage1)
  set(rako_data_source ${CMAKE_CURRENT_LIST_DIR}/${rako_data_file}.txt)
  set(rako_data_output ${RAKO_PROGRAM_DIR}/${rako_data_file}.dat)
  add_custom_command(
    OUTPUT ${rako_data_output}
    COMMAND $<TARGET_FILE:mkdat> ${rako_data_source} ${rako_data_output} ${RAKO_DATA_FIELDS_${rako_data_file}}
    DEPENDS mkdat ${rako_data_source}
    COMMENT "Making ${rako_data_file}.dat"
    VERBATIM)
  list(APPEND RAKO_CONTENT_OUTPUTS ${rako_data_output})
endforeach()
