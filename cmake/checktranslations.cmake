# Fails when a .ts file is not what lupdate makes of the code: run as
# cmake -DLUPDATE=... -DSOURCE_DIR=... -DWORK_DIR=... -DSOURCES=a;b -DOPTIONS=a;b -DTS_FILES=a;b -P
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(copies)
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  file(COPY_FILE ${ts} ${WORK_DIR}/${name})
  list(APPEND copies ${WORK_DIR}/${name})
endforeach()
execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${SOURCES} -ts ${copies}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "lupdate failed: ${failed}")
endif()
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${WORK_DIR}/${name}
    RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u ${ts} ${WORK_DIR}/${name})
    message(FATAL_ERROR "${ts} is out of date with the code: "
      "cmake --build BUILD --target tessara_lupdate, then translate what it marks unfinished")
  endif()
endforeach()
