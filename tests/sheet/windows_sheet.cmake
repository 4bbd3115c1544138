# The Windows tessara-cli writes the job sheet of PROGRAM (examples/twill8.heb) on the offscreen
# platform, and its text as pdftotext reads it holds the identity, the table, the total and the
# chip: cmake -DRUNNER=... -DCLI=... -DPROGRAM=... -DWORK=... -P windows_sheet.cmake.
string(REPLACE "|" ";" RUNNER "${RUNNER}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${PROGRAM}" "${WORK}/twill8.heb")
# Under Wine the fonts are the host's (Wine hands WINEQT_ variables on as QT_ ones).
set(ENV{WINEQT_QPA_FONTDIR} "Z:/usr/share/fonts/truetype/wqy")
execute_process(COMMAND ${RUNNER} "${CLI}" sheet twill8.heb -o sheet.pdf --shafts 8
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sheet: exit status ${status}\n${err}")
endif()
execute_process(COMMAND pdftotext -layout "${WORK}/sheet.pdf" -
  RESULT_VARIABLE status OUTPUT_VARIABLE text)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pdftotext (poppler-utils) failed: ${status}")
endif()
string(REGEX REPLACE " +" " " text "${text}")
foreach(expected "BCC2BB17" "\n1 4 1 4\n" "\n2 8 40 320\n" "\n3 8 3 24\n" "\n4 8 5 40\n"
                 "\n5 8 40 320\n" "\n6 1 1 1\n" "709\n" "24C04" "综框 8 页" "第 1 页，共 1 页")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the sheet's text lacks '${expected}':\n${text}")
  endif()
endforeach()
