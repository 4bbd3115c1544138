# The resources of a Windows program as Explorer and Windows read them, decompiled with the
# MinGW-w64 resource compiler: cmake -DWINDRES=... -DPROGRAM=...exe -DVERSION=... [-DICON=ON]
# -P resources.cmake. An icon group of four sizes (16, 32, 48, 256: ICON=ON), the version
# information and the manifest (Windows 10 and later, UTF-8 code page, per-monitor DPI).
execute_process(COMMAND "${WINDRES}" -i "${PROGRAM}" -O rc
  RESULT_VARIABLE status OUTPUT_VARIABLE rc ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINDRES} cannot read ${PROGRAM}: ${err}")
endif()

function(expect what text)
  string(FIND "${rc}" "${text}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${PROGRAM}: no ${what} ('${text}')")
  endif()
endfunction()

if(ICON)
  # Each icon image is an RT_ICON (type 3), the group that lists them an RT_GROUP_ICON (14).
  string(REGEX MATCHALL "[0-9]+ 14 /\\* RT_GROUP_ICON \\*/" groups "${rc}")
  string(REGEX MATCHALL "[0-9]+ 3 /\\* RT_ICON \\*/" icons "${rc}")
  list(LENGTH groups group_count)
  list(LENGTH icons icon_count)
  if(NOT group_count EQUAL 1 OR NOT icon_count EQUAL 4)
    message(SEND_ERROR
      "${PROGRAM}: ${group_count} icon groups and ${icon_count} icons, expected 1 and 4")
  endif()
endif()
expect("version information" "VERSIONINFO")
expect("product name" "VALUE \"ProductName\", \"Tessara\"")
expect("product version" "VALUE \"ProductVersion\", \"${VERSION}\"")
expect("description" "VALUE \"FileDescription\", \"Tessara ")
expect("copyright" "VALUE \"LegalCopyright\", \"Copyright (C) ")
expect("manifest" "RT_MANIFEST")
expect("UTF-8 code page" ">UTF-8</activeCodePage>")
expect("per-monitor DPI awareness" ">PerMonitorV2</dpiAwareness>")
expect("Windows 10 as supported OS" "<supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\"/>")
