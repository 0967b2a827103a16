# Builds a MIME database of the Dorvane type alone and checks its glob and magic entries.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/mime/packages)
configure_file(${MIME_XML} ${WORK}/mime/packages/dorvane.xml COPYONLY)
# The folder is named in the search path, so that any message is about the type itself.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${WORK} XDG_DATA_HOME=${WORK}
    ${UPDATE_MIME_DATABASE} ${WORK}/mime RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR errors)
  message(FATAL_ERROR "update-mime-database refused the type: ${errors}")
endif()
file(READ ${WORK}/mime/globs2 globs)
if(NOT globs MATCHES "application/x-dorvane:\\*\\.dnf")
  message(FATAL_ERROR "no *.dnf glob in:\n${globs}")
endif()
file(READ ${WORK}/mime/magic magic HEX)
string(HEX "application/x-dorvane" type)
if(NOT magic MATCHES "${type}")
  message(FATAL_ERROR "no magic for application/x-dorvane")
endif()
