# The help travels with the program: "dorvane.hlp" in the folder of the dorvane executable, and
# beside it the help of each translation, "dorvane_de.hlp", shown while that translation is
# loaded.
set(DORVANE_HELP_FILES)
foreach(help IN ITEMS dorvane dorvane_de)
  set(source ${CMAKE_SOURCE_DIR}/docs/help/${help}.html)
  set(target ${CMAKE_BINARY_DIR}/src/app/${help}.hlp)
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/src/app
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
    DEPENDS ${source}
    COMMENT "Copying the help file ${help}.hlp next to the program")
  list(APPEND DORVANE_HELP_FILES ${target})
endforeach()
add_custom_target(dorvane_help ALL DEPENDS ${DORVANE_HELP_FILES})
add_dependencies(dorvane_platform dorvane_help)
