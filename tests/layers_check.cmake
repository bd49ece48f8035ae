# The check of the layers passes on the sources and refuses an include the
# design forbids: the core including the main window, the axis fitting
# including the windows' chart look, the chart look or a command-line tool
# including a window (tolvane-ga links the chart look without the windows),
# the main window including anything of tolvane-ga (the formats it writes
# are a library of their own below both), the formats including a front.
#   cmake -DROOT=<source root> -DWORK=<scratch folder> -P layers_check.cmake
cmake_policy(SET CMP0007 NEW)
include(${ROOT}/cmake/Folders.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${ROOT}/cmake/Layers.cmake
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the sources break the layers:\n${err}")
endif()
foreach(case "ga/Corrida.cpp;app/Main_tolvane.h" "axes/AxisFit.cpp;charts/ChartLook.h"
             "rtl/Random.cpp;expr/Build.h" "charts/ChartLook.cpp;windows/Grafica.h"
             "tools/GaPlot.cpp;windows/Grafica.h" "language/Idioma.cpp;ga/Genetico.h"
             "app/Main_tolvane.cpp;tools/GaRunner.h" "app/Main_archivo.cpp;tools/GaOptions.h"
             "formats/GaTrace.cpp;tools/GaWriter.h" "formats/GaOutput.cpp;windows/Grafica.h"
             "web/binding/Binding.cpp;tools/GaOptions.h" "web/binding/Binding.cpp;windows/Grafica.h"
             "web/binding/Binding.cpp;app/Main_tolvane.h" "web/binding/Binding.cpp;<QString>")
  list(GET case 0 file)
  list(GET case 1 header)
  file(REMOVE_RECURSE ${WORK})
  foreach(folder IN LISTS TOLVANE_FOLDERS)
    file(MAKE_DIRECTORY ${WORK}/${folder}/${TOLVANE_SOURCES_${folder}})
    file(MAKE_DIRECTORY ${WORK}/${folder})
  endforeach()
  if(header MATCHES "^<")
    file(WRITE ${WORK}/${file} "#include ${header}\n")
  else()
    file(WRITE ${WORK}/${file} "#include \"${header}\"\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${ROOT}/cmake/Layers.cmake
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(status EQUAL 0 OR NOT err MATCHES "${file} includes ${header}")
    message(FATAL_ERROR "${file} including ${header} was not refused:\n${err}")
  endif()
endforeach()

# Units of one folder: each case's files with the headers they include, and
# the circle the check names (empty: none).
foreach(case "ga/A.h:ga/B.h,ga/B.cpp:ga/A.h;ga/A includes ga/B includes ga/A"
             "expr/A.cpp:expr/B.h,expr/B.h:expr/C.h,expr/C.cpp:expr/A.h;expr/A includes expr/B includes expr/C includes expr/A"
             "windows/A.cpp:windows/A.h,windows/A.h:windows/B.h,windows/B.cpp:windows/C.h,windows/C.h:ga/A.h;"
             "ga/A.cpp:ga/A.h,ga/B.cpp:ga/A.h,ga/C.cpp:ga/A.h,ga/C.cpp:ga/B.h;")
  list(GET case 0 edges)
  list(GET case 1 circle)
  file(REMOVE_RECURSE ${WORK})
  foreach(folder IN LISTS TOLVANE_FOLDERS)
    file(MAKE_DIRECTORY ${WORK}/${folder})
  endforeach()
  string(REPLACE "," ";" edges "${edges}")
  foreach(edge IN LISTS edges)
    string(REPLACE ":" ";" edge "${edge}")
    list(GET edge 0 file)
    list(GET edge 1 header)
    file(APPEND ${WORK}/${file} "#include \"${header}\"\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${ROOT}/cmake/Layers.cmake
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  if(circle AND (status EQUAL 0 OR NOT err MATCHES "in a circle: ${circle}"))
    message(FATAL_ERROR "the circle ${circle} was not named:\n${err}")
  elseif(NOT circle AND NOT status EQUAL 0)
    message(FATAL_ERROR "units without a circle were refused (${edges}):\n${err}")
  endif()
endforeach()
