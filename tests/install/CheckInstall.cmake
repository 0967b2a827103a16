# Installs the build into a fresh prefix and checks that every part is where the desktop and
# the program look for it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path
    bin/dorvane bin/dorvane-cli libexec/dorvane/dorvane-cli-media
    share/dorvane/dorvane.hlp share/dorvane/dorvane_de.hlp share/dorvane/7example.DNF share/dorvane/7example.DNV
    share/dorvane/7example.dhf share/dorvane/record.bmp share/dorvane/shopsign.wmf
    share/dorvane/chime.wav share/dorvane/tune.mid share/dorvane/translations/dorvane_de.qm
    share/applications/dorvane.desktop share/mime/packages/dorvane.xml
    share/icons/hicolor/scalable/apps/dorvane.svg share/icons/hicolor/48x48/apps/dorvane.png
    share/icons/hicolor/256x256/apps/dorvane.png
    share/bash-completion/completions/dorvane-cli
    share/doc/dorvane/copyright share/metainfo/org.dorvane.dorvane.metainfo.xml)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "${path} was not installed")
  endif()
endforeach()
if(NOT EXISTS ${PREFIX}/share/doc/dorvane/changelog.gz AND NOT EXISTS ${PREFIX}/share/doc/dorvane/changelog)
  message(FATAL_ERROR "the changelog was not installed")
endif()
foreach(page dorvane.1 dorvane-cli.1)
  if(NOT EXISTS ${PREFIX}/share/man/man1/${page} AND NOT EXISTS ${PREFIX}/share/man/man1/${page}.gz)
    message(FATAL_ERROR "the manual page ${page} was not installed")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/dorvane-cli new ${PREFIX}/check RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${PREFIX}/check.DNF)
  message(FATAL_ERROR "the installed dorvane-cli cannot write a document")
endif()

# The document commands load the C++ library and nothing of the window or the sounds; the
# commands that draw find their program in libexec/dorvane.
execute_process(COMMAND ldd ${PREFIX}/bin/dorvane-cli OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd cannot read the installed dorvane-cli")
endif()
string(REGEX MATCHALL "[^\n\t ]*(Qt|sndfile|fluidsynth|SDL|pulse|jack|asound|GL|X11|xcb)[^\n\t ]*"
  loaded "${libraries}")
if(loaded)
  message(FATAL_ERROR "the installed dorvane-cli loads ${loaded}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    ${PREFIX}/bin/dorvane-cli picture ${PREFIX}/share/dorvane/record.bmp ${PREFIX}/record.png
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${PREFIX}/record.png)
  message(FATAL_ERROR "the installed dorvane-cli cannot draw a picture: ${errors}")
endif()
