# The editor's texts through Qt's translation system. The Chinese texts in src/res/texts.h are the
# source texts; translations/tessara_<language>.ts give the other languages. A cross build's Qt has
# no Linguist tools, so the host's lupdate and lrelease (Debian: qt6-l10n-tools) serve every build.
set(TESSARA_TS_FILES ${CMAKE_SOURCE_DIR}/translations/tessara_en.ts)
# Every folder of GUI code: a text marked anywhere in it lands in the .ts files.
set(TESSARA_TRANSLATED_SOURCES src/res src/app src/controls src/grid src/view)
set(TESSARA_LUPDATE_OPTIONS -silent -locations none -no-obsolete -source-language zh_CN
  -target-language en)
find_program(TESSARA_LRELEASE lrelease REQUIRED NO_CMAKE_FIND_ROOT_PATH
  HINTS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin)
find_program(TESSARA_LUPDATE lupdate REQUIRED NO_CMAKE_FIND_ROOT_PATH
  HINTS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin)

# Adds the compiled translations to `target` as the resources :/translations/tessara_<language>.qm.
function(tessara_add_translations target)
  set(qms)
  foreach(ts ${TESSARA_TS_FILES})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/${name}.qm)
    add_custom_command(OUTPUT ${qm} COMMAND ${TESSARA_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts} VERBATIM)
    set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS ${name}.qm)
    list(APPEND qms ${qm})
  endforeach()
  qt_add_resources(${target} translations PREFIX /translations FILES ${qms})
endfunction()

# `cmake --build build --target tessara_lupdate` brings the .ts files up to date with the code.
add_custom_target(tessara_lupdate
  COMMAND ${TESSARA_LUPDATE} ${TESSARA_LUPDATE_OPTIONS} ${TESSARA_TRANSLATED_SOURCES}
    -ts ${TESSARA_TS_FILES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
