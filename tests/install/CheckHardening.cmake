# Checks that each program carries the hardening Debian builds packages with: immediate binding
# and read-only relocations (-z relro -z now), stack protection (-fstack-protector-strong) and
# fortified library calls (-D_FORTIFY_SOURCE=2), as readelf shows them.
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${READELF} -W --dynamic --program-headers --dyn-syms ${program}
    OUTPUT_VARIABLE elf RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf cannot read ${program}")
  endif()
  if(NOT elf MATCHES "GNU_RELRO")
    message(FATAL_ERROR "${program} has no read-only relocations (-z relro)")
  endif()
  if(NOT elf MATCHES "BIND_NOW" AND NOT elf MATCHES "Flags: [^\n]*NOW")
    message(FATAL_ERROR "${program} is not bound at once (-z now)")
  endif()
  if(NOT elf MATCHES "__stack_chk_fail")
    message(FATAL_ERROR "${program} has no stack protection (-fstack-protector-strong)")
  endif()
  if(NOT elf MATCHES "__[a-z0-9_]+_chk[@ ]")
    message(FATAL_ERROR "${program} calls no fortified functions (-D_FORTIFY_SOURCE=2)")
  endif()
endforeach()
