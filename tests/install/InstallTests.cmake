# Checks of the installed program: the desktop entry, the MIME type, the manual pages and the
# completion, the installed tree, the answers to --version and --help, and the example.
find_program(DORVANE_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(DORVANE_XMLLINT xmllint)
find_program(DORVANE_UPDATE_MIME_DATABASE update-mime-database)
find_program(DORVANE_APPSTREAMCLI appstreamcli)
find_program(DORVANE_LINTIAN lintian)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

if(DORVANE_DESKTOP_FILE_VALIDATE)
  add_test(NAME install.DesktopEntryIsValid
    COMMAND ${DORVANE_DESKTOP_FILE_VALIDATE} ${packaging}/dorvane.desktop)
  # Warnings are failures too.
  set_tests_properties(install.DesktopEntryIsValid PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
endif()
if(DORVANE_XMLLINT)
  add_test(NAME install.MimeTypeIsWellFormed COMMAND ${DORVANE_XMLLINT} --noout ${packaging}/dorvane-mime.xml)
endif()
if(DORVANE_UPDATE_MIME_DATABASE)
  add_test(NAME install.MimeDatabaseTakesTheType
    COMMAND ${CMAKE_COMMAND} -DUPDATE_MIME_DATABASE=${DORVANE_UPDATE_MIME_DATABASE}
      -DMIME_XML=${packaging}/dorvane-mime.xml -DWORK=${CMAKE_CURRENT_BINARY_DIR}/mime-check
      -P ${CMAKE_CURRENT_LIST_DIR}/CheckMime.cmake)
endif()

# The hardening of an optimised build, as Debian's checks see it in the programs.
find_program(DORVANE_READELF readelf)
if(DORVANE_HARDENED AND DORVANE_READELF)
  set(hardened $<TARGET_FILE:dorvane-cli>)
  if(DORVANE_GUI)
    list(APPEND hardened $<TARGET_FILE:dorvane>)
  endif()
  add_test(NAME install.ProgramsAreHardened
    COMMAND ${CMAKE_COMMAND} -DREADELF=${DORVANE_READELF} "-DPROGRAMS=${hardened}"
      -P ${CMAKE_CURRENT_LIST_DIR}/CheckHardening.cmake)
endif()

add_test(NAME install.CliVersion COMMAND dorvane-cli --version)
set_tests_properties(install.CliVersion PROPERTIES PASS_REGULAR_EXPRESSION "^dorvane-cli ${PROJECT_VERSION}\n$")
add_test(NAME install.CompletionOffersCommandsAndOptions
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-completion.sh ${packaging}/dorvane-cli.bash
    $<TARGET_FILE:dorvane-cli>)

if(DORVANE_GUI)
  # Answered before any display is opened.
  add_test(NAME install.ProgramVersion COMMAND dorvane --version)
  set_tests_properties(install.ProgramVersion PROPERTIES
    PASS_REGULAR_EXPRESSION "^dorvane ${PROJECT_VERSION}\n$" ENVIRONMENT "QT_QPA_PLATFORM=")
  add_test(NAME install.ProgramHelp COMMAND dorvane --help)
  set_tests_properties(install.ProgramHelp PROPERTIES
    PASS_REGULAR_EXPRESSION "^usage: dorvane " ENVIRONMENT "QT_QPA_PLATFORM=")
  add_test(NAME install.ExampleHasEveryFieldType
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:dorvane-cli>
      -DEXAMPLE=$<TARGET_FILE_DIR:dorvane>/7example -P ${CMAKE_CURRENT_LIST_DIR}/CheckExample.cmake)
  add_test(NAME install.InstalledTreeIsComplete
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/tree
      -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
  set_tests_properties(install.InstalledTreeIsComplete PROPERTIES RUN_SERIAL TRUE)
endif()

# What software centres and Debian check: the AppStream metadata, and the package lintian reads.
if(DORVANE_GUI AND DORVANE_APPSTREAMCLI)
  add_test(NAME install.AppStreamMetadataIsValid
    COMMAND ${DORVANE_APPSTREAMCLI} validate --no-net --explain
      ${PROJECT_BINARY_DIR}/packaging/org.dorvane.dorvane.metainfo.xml)
  set_tests_properties(install.AppStreamMetadataIsValid PROPERTIES
    FAIL_REGULAR_EXPRESSION "(^|\n)[EW]: ")
endif()
if(DORVANE_GUI AND DORVANE_LINTIAN)
  add_test(NAME install.PackageIsLintianClean
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DLINTIAN=${DORVANE_LINTIAN}
      -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/lintian-check
      -DALLOWED=${CMAKE_CURRENT_LIST_DIR}/lintian-allowed.txt
      -P ${CMAKE_CURRENT_LIST_DIR}/CheckLintian.cmake)
  set_tests_properties(install.PackageIsLintianClean PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)
endif()
