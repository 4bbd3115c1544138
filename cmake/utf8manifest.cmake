# tessara_utf8_manifest(TARGET): on Windows, makes UTF-8 the program's code page, so that its
# narrow command-line arguments, environment and file names carry any character (Chinese file
# names in particular) instead of the system code page's '?'. Does nothing elsewhere.
function(tessara_utf8_manifest target)
  if(MINGW)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/windows/utf8-manifest.rc)
  elseif(MSVC)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/windows/utf8.manifest)
  endif()
endfunction()
