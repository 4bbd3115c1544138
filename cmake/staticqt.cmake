# tessara_offscreen_platform(TARGET): a program linked against a static Qt carries the default
# platform plug-in only; GUI tests and the editor's black-box runs need the offscreen platform as
# well. Does nothing with a shared Qt, whose plug-ins are loaded at run time.
function(tessara_offscreen_platform target)
  get_target_property(type Qt6::Core TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()
