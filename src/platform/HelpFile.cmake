# The help travels with the program: "dorvane.hlp" in the folder of the dorvane executable.
set(DORVANE_HELP_SOURCE ${CMAKE_SOURCE_DIR}/docs/help/dorvane.html)
set(DORVANE_HELP_FILE ${CMAKE_BINARY_DIR}/src/app/dorvane.hlp)
add_custom_command(
  OUTPUT ${DORVANE_HELP_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/src/app
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DORVANE_HELP_SOURCE} ${DORVANE_HELP_FILE}
  DEPENDS ${DORVANE_HELP_SOURCE}
  COMMENT "Copying the help file next to the program")
add_custom_target(dorvane_help ALL DEPENDS ${DORVANE_HELP_FILE})
add_dependencies(dorvane_platform dorvane_help)
