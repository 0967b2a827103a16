# The layers of docs/ARCHITECTURE.md, checked when the build is configured: each library and
# program links only what its layer may use. A link that is not in its row stops the build.
function(dorvane_check_layer target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT links)
    return()
  endif()
  foreach(link IN LISTS links)
    if(NOT link STREQUAL "dorvane_warnings" AND NOT link IN_LIST ARGN)
      message(FATAL_ERROR "${target} links ${link}, which its layer may not use "
        "(docs/ARCHITECTURE.md, \"Which may use which\")")
    endif()
  endforeach()
endfunction()

dorvane_check_layer(dorvane_core Threads::Threads)
dorvane_check_layer(dorvane_manual)
dorvane_check_layer(dorvane_sound dorvane_core PkgConfig::SNDFILE PkgConfig::FLUIDSYNTH)
dorvane_check_layer(dorvane_sqlite dorvane_core SQLite::SQLite3)
dorvane_check_layer(dorvane_cli_lib dorvane_core dorvane_manual dorvane_sqlite)
dorvane_check_layer(dorvane-cli dorvane_cli_lib)
dorvane_check_layer(dorvane-cli-media dorvane_cli_lib dorvane_sound dorvane_printing)
dorvane_check_layer(dorvane_platform dorvane_core Qt6::Widgets Qt6::PrintSupport Qt6::Multimedia
  Cups::Cups)
dorvane_check_layer(dorvane_printing dorvane_platform Qt6::PrintSupport)
dorvane_check_layer(dorvane_forms dorvane_platform)
dorvane_check_layer(dorvane_app dorvane_forms dorvane_platform dorvane_printing dorvane_sound
  dorvane_sqlite)
dorvane_check_layer(dorvane dorvane_app dorvane_manual)
