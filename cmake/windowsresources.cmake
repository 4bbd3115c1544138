# tessara_windows_resources(TARGET DESCRIPTION) gives a Windows program its manifest, version
# information and, where the editor's icon is rendered (packaging/), the application icon. The
# manifest makes UTF-8 the program's code page, so that narrow command-line arguments,
# environment and file names carry any character (Chinese file names in particular), declares
# per-monitor DPI awareness, as Qt behaves anyway, and Windows 10 and later. Nothing elsewhere.
set(TESSARA_APP_ICON ${CMAKE_BINARY_DIR}/packaging/icons/tessara.ico)

function(tessara_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(TESSARA_RC_NAME ${target})
  set(TESSARA_RC_DESCRIPTION ${description})
  set(manifest ${CMAKE_SOURCE_DIR}/cmake/windows/tessara.manifest)
  if(MSVC)
    # The linker embeds a manifest given as a source file; the resource script must not.
    set(TESSARA_RC_MANIFEST "")
    target_sources(${target} PRIVATE ${manifest})
  else()
    set(TESSARA_RC_MANIFEST "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${manifest}\"")
  endif()
  set(TESSARA_RC_ICON "")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  if(TESSARA_GUI)
    # The first icon group is the one Explorer shows.
    set(TESSARA_RC_ICON "1 ICON \"${TESSARA_APP_ICON}\"")
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TESSARA_APP_ICON};${manifest}")
    add_dependencies(${target} appicons)
  else()
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
