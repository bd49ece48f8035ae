# A command-line tool holds no code of the libraries it must not link:
# none of the functions those libraries define (their strong symbols) is in
# the tool's binary.  tolvane-ga draws with the charts' look alone, so a
# window or the expression component creeping back into it fails here.
#   cmake -DNM=<nm> -DTOOL=<binary> "-DLIBRARIES=<archive>;..." -P tool_links.cmake
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND ${NM} --defined-only --extern-only ${TOOL}
                OUTPUT_VARIABLE tool_symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR tool_symbols STREQUAL "")
  message(FATAL_ERROR "could not read the symbols of ${TOOL}")
endif()
string(REGEX MATCHALL "[^\n]+" tool_lines "${tool_symbols}")
set(in_tool "")
foreach(line IN LISTS tool_lines)
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
  list(APPEND in_tool "${name}")
endforeach()
set(found "")
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${NM} --defined-only --extern-only ${library}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  string(REGEX MATCHALL "\n[0-9a-fA-F]+ T [^\n]+" strong "\n${symbols}")
  if(NOT status EQUAL 0 OR NOT strong)
    message(FATAL_ERROR "could not read the functions of ${library}")
  endif()
  foreach(line IN LISTS strong)
    string(REGEX REPLACE "^\n[0-9a-fA-F]+ T " "" name "${line}")
    if(name IN_LIST in_tool)
      get_filename_component(archive ${library} NAME)
      list(APPEND found "${name} (${archive})")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "${TOOL} holds code it must not link:\n  ${text}")
endif()
