# The catalogs of the languages, compiled into the platform layer: msgfmt checks each
# po/CODE.po (its header, and that every translation keeps the placeholders %1 to %9 of its
# Japanese) and compiles it, and tools/mkcat writes them all as one source of rakoplatform.
#
# The template rako.pot holds every text of the program as xgettext finds it in src/ (the keywords
# of src/platform/language.h); scripts/update-po merges it into the catalogs, and the
# catalogs' test holds each of them to it.
set(rako_catalog_dir ${CMAKE_BINARY_DIR}/po)
set(rako_compiled "")
set(rako_mkcat_args "")
foreach(rako_catalog ${RAKO_CATALOGS})
  get_filename_component(rako_code ${rako_catalog} NAME_WE)
  set(rako_mo ${rako_catalog_dir}/${rako_code}.mo)
  add_custom_command(
    OUTPUT ${rako_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${rako_catalog_dir}
    COMMAND ${RAKO_MSGFMT} --check --output-file=${rako_mo} ${rako_catalog}
    DEPENDS ${rako_catalog}
    COMMENT "Checking the catalog ${rako_code}.po"
    VERBATIM)
  list(APPEND rako_compiled ${rako_mo})
  list(APPEND rako_mkcat_args ${rako_code} ${rako_mo})
endforeach()
set(RAKO_CATALOG_SOURCE ${rako_catalog_dir}/catalogs.cpp)
add_custom_command(
  OUTPUT ${RAKO_CATALOG_SOURCE}
  COMMAND $<TARGET_FILE:mkcat> ${RAKO_CATALOG_SOURCE} ${rako_mkcat_args}
  DEPENDS mkcat ${rako_compiled}
  COMMENT "Compiling the catalogs"
  VERBATIM)
target_sources(rakoplatform PRIVATE ${RAKO_CATALOG_SOURCE})

file(GLOB_RECURSE rako_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
list(SORT rako_text_sources)
set(rako_text_names "")
foreach(rako_source ${rako_text_sources})
  file(RELATIVE_PATH rako_name ${PROJECT_SOURCE_DIR} ${rako_source})
  list(APPEND rako_text_names ${rako_name})
endforeach()
set(RAKO_TEMPLATE ${rako_catalog_dir}/rako.pot)
set(RAKO_TEMPLATE ${RAKO_TEMPLATE} PARENT_SCOPE)
set(rako_keywords "")
foreach(rako_keyword TX TU TN)
  list(APPEND rako_keywords --keyword=${rako_keyword} --flag=${rako_keyword}:1:qt-format
       --flag=${rako_keyword}:1:no-c-format)
endforeach()
foreach(rako_keyword TXC TUC TNC)
  list(APPEND rako_keywords --keyword=${rako_keyword}:1c,2 --flag=${rako_keyword}:2:qt-format
       --flag=${rako_keyword}:2:no-c-format)
endforeach()
add_custom_command(
  OUTPUT ${RAKO_TEMPLATE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${rako_catalog_dir}
  COMMAND ${RAKO_XGETTEXT} --from-code=UTF-8 --language=C++ --qt --keyword ${rako_keywords}
          --add-comments=TRANSLATORS: --add-location=file --sort-by-file --package-name=rako
          --package-version=${PROJECT_VERSION} --directory=${PROJECT_SOURCE_DIR}
          --output=${RAKO_TEMPLATE} ${rako_text_names}
  DEPENDS ${rako_text_sources}
  COMMENT "Extracting the program's texts"
  VERBATIM)
add_custom_target(template ALL DEPENDS ${RAKO_TEMPLATE})
