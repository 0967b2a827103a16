cmake_minimum_required(VERSION 3.25)
# Builds the Debian package into a folder of its own and runs lintian on it at its most
# thorough. Every error and warning must be one the allow-list (ALLOWED) names and explains.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${WORK}/*.deb)
if(NOT status EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack -G DEB failed:\n${output}")
endif()
execute_process(COMMAND ${LINTIAN} -EviIL +pedantic ${packages}
  OUTPUT_VARIABLE report ERROR_VARIABLE errors)

# The allow-list: one tag a line, comments after "#".
file(STRINGS ${ALLOWED} lines)
set(allowed)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" tag "${line}")
  string(STRIP "${tag}" tag)
  if(tag)
    list(APPEND allowed ${tag})
  endif()
endforeach()

string(REPLACE "\n" ";" report_lines "${report}")
set(unexplained)
foreach(line IN LISTS report_lines)
  if(line MATCHES "^([EW]): [^:]+: ([a-z0-9+.-]+)")
    if(NOT CMAKE_MATCH_2 IN_LIST allowed)
      string(APPEND unexplained "${line}\n")
    endif()
  endif()
endforeach()
if(unexplained)
  message(FATAL_ERROR "lintian reports what the allow-list does not explain:\n${unexplained}")
endif()
if(NOT report MATCHES "(^|\n)[EWINPX]: " AND errors MATCHES "[a-z]")
  message(FATAL_ERROR "lintian did not run:\n${errors}")
endif()
# The package and its staging folder are large; nothing of them is needed once lintian is done.
file(REMOVE_RECURSE ${WORK})
