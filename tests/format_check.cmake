# Every C++ file of the program, its tests and its benchmarks is laid out
# as .clang-format says: a change that is not fails with the files' names.
#   cmake -DCLANG_FORMAT=<clang-format> -DROOT=<source root> -P format_check.cmake
include(${ROOT}/cmake/Folders.cmake)
set(files "")
foreach(folder IN LISTS TOLVANE_FOLDERS ITEMS tests bench)
  # web/ keeps its C++ in web/binding, beside the page's packages.
  set(at ${folder}/${TOLVANE_SOURCES_${folder}})
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${at}*.h ${ROOT}/${at}*.cpp)
  list(APPEND files ${found})
endforeach()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${files}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
set(unformatted "")
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+\\.(cpp|h):[0-9]+:[0-9]+: error" hits "${err}")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${hit}")
    list(APPEND unformatted ${file})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  if(NOT unformatted)
    set(unformatted "(clang-format failed: ${err})")
  endif()
endif()
if(unformatted)
  list(JOIN unformatted "\n  " text)
  message(FATAL_ERROR "Not laid out as .clang-format says (clang-format -i FILE):\n  ${text}")
endif()
