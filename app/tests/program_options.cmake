# Drives the program's command line as a whole process: --help and
# --version print and end the program before any window opens, with no
# display and no desktop session at all, and print nothing else; an unknown
# option is refused.
# Run with -DPROGRAM=... -DVERSION=...

# Runs the program with no display, no platform chosen and no runtime
# folder (as from a plain remote shell).
function(run_program)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM --unset=XDG_RUNTIME_DIR ${PROGRAM} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect_contains what text)
  foreach(needle IN LISTS ARGN)
    string(FIND "${text}" "${needle}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: no '${needle}' in:\n${text}")
    endif()
  endforeach()
endfunction()

foreach(option --help -h)
  run_program(${option})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${option}: exit ${rc}\n${out}${err}")
  endif()
  expect_contains("${option}" "${out}" "Usage: " "tolvane" "genetic algorithm" "--help" "--version")
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "${option}: printed on standard error:\n${err}")
  endif()
endforeach()

foreach(option --version -v)
  run_program(${option})
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "Tolvane ${VERSION}\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${option}: exit ${rc}, printed '${out}' and on standard error '${err}', expected 'Tolvane ${VERSION}'")
  endif()
endforeach()

# An unknown option is reported before any window opens (the headless
# platform stands in for the display the program would otherwise need).
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --no-such-option
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
if(rc EQUAL 0)
  message(FATAL_ERROR "an unknown option was accepted")
endif()
expect_contains("--no-such-option" "${err}" "no-such-option")

# A language the program does not speak is refused before any window opens.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} --lang fr
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--lang takes es or en, not 'fr'")
  message(FATAL_ERROR "--lang fr: exit ${rc}\n${out}${err}")
endif()

# The help names the run file the program opens; more than one is refused
# before any window opens.
run_program(--help)
expect_contains("--help" "${out}" "[FILE]" "run file")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} a.tolvane b.tolvane
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
if(NOT rc EQUAL 2 OR NOT err MATCHES "one run file at a time, not 2")
  message(FATAL_ERROR "two run files: exit ${rc}\n${out}${err}")
endif()
