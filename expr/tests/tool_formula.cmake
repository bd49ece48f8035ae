# Drives tolvane-formula as a whole process and compares its output.
function(expect input args expected)
  separate_arguments(arglist UNIX_COMMAND "${args}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${input}"
                  COMMAND ${TOOL} ${arglist}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  string(REGEX REPLACE "\n$" "" out "${out}")
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${expected}")
    message(FATAL_ERROR "input '${input}' ${args}\n  got:      '${out}' (exit ${rc})\n  expected: '${expected}'")
  endif()
endfunction()

expect("sin(x)+cos(x)*2" "--at 0.5"
       "11(v1,-)->r1; 12(v1,-)->r2; 7(r1,c:2)->r3; 5(r2,r3)->r4\t2.23459066238494843265")
expect("x+2*y" "" "7(c:2,v2)->r1; 5(v1,r1)->r2")
expect("x" "--at 3 --at -1.5" "0(v1,-)->v1\t3\t-1.5")
expect("2x" "--at 1" "refused")
expect("x*y" "--vars x" "refused")
expect("x*y" "--vars x --params y" "7(v1,p1)->r1")
expect("x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x" "" "refused-limit")
expect("exp(x)" "--at 1 --at 12000" "13(v1,-)->r1\t2.71828182845904523543\toverflow")
expect("ph(x)" "--at 1e30" "24(v1,-)->r1\tinvalid")
expect("a*x" "--at 2" "7(p1,v1)->r1\t2")
expect("  x  ^ 2 " "--at 3" "17(v1,c:2)->r1\t9")

# --help (and -h) prints the usage and the options on standard output and
# ends with status 0; a bad command line prints the usage on standard error
# and ends with status 2.
foreach(args "--help" "-h" "--at 1 --help")
  separate_arguments(arglist UNIX_COMMAND "${args}")
  execute_process(COMMAND ${TOOL} ${arglist} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${out}" "usage: tolvane-formula " usage_at)
  string(FIND "${out}" "--at X" at_at)
  if(NOT rc EQUAL 0 OR NOT usage_at EQUAL 0 OR at_at EQUAL -1 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${args}: exit ${rc}\n  standard output: '${out}'\n  standard error: '${err}'")
  endif()
endforeach()
foreach(args "--no-such-option" "--at")
  execute_process(COMMAND ${TOOL} ${args} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "usage: tolvane-formula " usage_at)
  if(NOT rc EQUAL 2 OR NOT usage_at EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${args}: exit ${rc}\n  standard output: '${out}'\n  standard error: '${err}'")
  endif()
endforeach()
