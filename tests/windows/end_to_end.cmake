# tessara-cli download and read through the vendor-library back-end, with the stand-in library
# as the bridge: cmake -DRUNNER=... -DCLI=... -DSTANDIN=... -DSTANDIN_NOREAD=... -DOTHER_BITNESS=...
# -DPROGRAM=... -DWORK=... -P end_to_end.cmake. RUNNER (the program runner, e.g. Wine; "|" between its words)
# is empty on Windows itself.
string(REPLACE "|" ";" RUNNER "${RUNNER}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/app" "${WORK}/bare" "${WORK}/elsewhere")

# As installed at a mill: the vendor's library beside the program.
file(COPY_FILE "${CLI}" "${WORK}/app/tessara-cli.exe")
file(COPY_FILE "${STANDIN}" "${WORK}/app/USBIOX.DLL")
# A program without the library beside it, started where a USBIOX.DLL lies about.
file(COPY_FILE "${CLI}" "${WORK}/bare/tessara-cli.exe")
file(COPY_FILE "${STANDIN}" "${WORK}/elsewhere/USBIOX.DLL")

# cli(<name> <expected exit status> <exe> <bridge> <chip file> ARGS...)
function(cli name expected exe bridge chip)
  set(ENV{TESSARA_BRIDGE} "${bridge}")
  set(ENV{TESSARA_STANDIN_SIM} ":${chip}")
  execute_process(COMMAND ${RUNNER} "${exe}" --lang en ${ARGN}
    WORKING_DIRECTORY "${WORK}/elsewhere"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${name}: exit ${status}\n${out}${err}")
  if(NOT status STREQUAL expected)
    message(SEND_ERROR "${name}: exit status ${status}, expected ${expected}")
  endif()
  set(cli_err "${err}" PARENT_SCOPE)
endfunction()

# The latest cli() call's messages must hold each of the texts given (the CLI speaks English
# there, whatever the language of the Windows it runs on).
function(expect_reason name)
  foreach(text ${ARGN})
    string(FIND "${cli_err}" "${text}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: the reason lacks '${text}'")
    endif()
  endforeach()
endfunction()

function(expect_no_chip name chip)
  if(EXISTS "${chip}")
    message(SEND_ERROR "${name}: the chip was accessed although there is no usable bridge")
  endif()
endfunction()

set(app "${WORK}/app/tessara-cli.exe")
set(chip "${WORK}/chip.bin")
# Mills name their programs in Chinese.
set(program "${WORK}/斜纹.heb")
file(COPY_FILE "${PROGRAM}" "${program}")

cli("download through USBIOX.DLL beside the program" 0 "${app}" auto "${chip}"
    download "${program}" --chip 24C512)
file(SIZE "${chip}" chip_size)
if(NOT chip_size EQUAL 65536)
  message(SEND_ERROR "the 24C512 holds ${chip_size} bytes, expected 65536")
endif()

cli("read back through USBIOX.DLL" 0 "${app}" auto "${chip}"
    read "${WORK}/读回.heb" --chip 24C512)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${PROGRAM}" "${WORK}/读回.heb"
  RESULT_VARIABLE differ)
if(differ)
  message(SEND_ERROR "the program read back differs from the one downloaded")
endif()

cli("dll:PATH naming the stand-in" 0 "${app}" "dll:${STANDIN}" "${chip}"
    read "${WORK}/back2.heb" --chip 24C512)

set(nochip "${WORK}/untouched.bin")
# Each refusal says why, naming the library's path as Windows spells it.
cli("a library that lacks a function" 1 "${app}" "dll:${STANDIN_NOREAD}" "${nochip}"
    download "${program}" --chip 24C512)
expect_no_chip("a library that lacks a function" "${nochip}")
get_filename_component(noread_name "${STANDIN_NOREAD}" NAME)
expect_reason("a library that lacks a function" "\\${noread_name} is not the bridge library: it lacks USBIO_ReadEEPROM")
cli("a library that is not there" 1 "${app}" "dll:${WORK}/no-such-bridge.dll" "${nochip}"
    download "${program}" --chip 24C512)
expect_reason("a library that is not there" "\\end_to_end\\no-such-bridge.dll: no such file")
cli("a library of the other bitness" 1 "${app}" "dll:${OTHER_BITNESS}" "${nochip}"
    download "${program}" --chip 24C512)
expect_no_chip("a library of the other bitness" "${nochip}")
expect_reason("a library of the other bitness" "\\usbiox_other_bitness.dll is a " "-bit library"
              "use the ")
cli("USBIOX.DLL only in the current folder" 1 "${WORK}/bare/tessara-cli.exe" auto "${nochip}"
    download "${program}" --chip 24C512)
expect_no_chip("USBIOX.DLL only in the current folder" "${nochip}")
expect_reason("USBIOX.DLL only in the current folder"
              "USBIOX.DLL not found: neither " "\\bare\\USBIOX.DLL nor the Windows system folders")

# "-" carries a program byte for byte: the image holds CR, LF and Ctrl+Z bytes, which text-mode
# standard streams would change or stop at.
file(WRITE "${WORK}/bytes.json" [=[{"loopBodies":[{"loopCount":10,"picks":[
  {"channels":"1100110000000000000000000000000010000000","values":[26,13,10]}]}]}]=])
cli("import of the JSON program" 0 "${app}" none "${nochip}"
    import "${WORK}/bytes.json" -o "${WORK}/bytes.heb")
execute_process(COMMAND ${RUNNER} "${app}" export "${WORK}/bytes.heb" --format heb -o -
  OUTPUT_FILE "${WORK}/stdout.heb" RESULT_VARIABLE status)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/bytes.heb" "${WORK}/stdout.heb"
  RESULT_VARIABLE differ)
if(NOT status EQUAL 0 OR differ)
  message(SEND_ERROR "export to standard output changed the image (exit ${status})")
endif()
execute_process(COMMAND ${RUNNER} "${app}" import - --format heb -o "${WORK}/stdin.heb"
  INPUT_FILE "${WORK}/bytes.heb" RESULT_VARIABLE status ERROR_VARIABLE err)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/bytes.heb" "${WORK}/stdin.heb"
  RESULT_VARIABLE differ)
if(NOT status EQUAL 0 OR differ)
  message(SEND_ERROR "import from standard input changed the image (exit ${status}): ${err}")
endif()

# cmd passes wildcards as typed: the program expands them, as Windows command-line tools do; a
# pattern that matches nothing stays as it is.
file(MAKE_DIRECTORY "${WORK}/programs")
file(COPY_FILE "${PROGRAM}" "${WORK}/programs/一.heb")
file(COPY_FILE "${PROGRAM}" "${WORK}/programs/two.heb")
execute_process(COMMAND ${RUNNER} "${app}" --lang en validate *.heb
  WORKING_DIRECTORY "${WORK}/programs" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r" "" out "${out}")
string(STRIP "${out}" lines)
string(REPLACE "\n" ";" lines "${lines}")
list(SORT lines)
if(NOT status EQUAL 0 OR NOT lines STREQUAL "two.heb: ok;一.heb: ok")
  message(SEND_ERROR "validate *.heb: exit ${status}, '${out}' ${err}")
endif()
execute_process(COMMAND ${RUNNER} "${app}" --lang en validate *.wif
  WORKING_DIRECTORY "${WORK}/programs" RESULT_VARIABLE status OUTPUT_VARIABLE err ERROR_VARIABLE err)
string(FIND "${err}" "*.wif: " at)
if(NOT status EQUAL 1 OR at EQUAL -1)
  message(SEND_ERROR "validate *.wif without a match: exit ${status}, ${err}")
endif()
