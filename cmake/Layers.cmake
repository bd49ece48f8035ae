# Which folder's headers each folder of the program may include: the layers
# of the design, checked at every build before anything compiles, so that an
# include the design forbids fails the build.
#   cmake -DROOT=<source root> -P cmake/Layers.cmake
#
#   rtl      the run-time layer: nothing of the program
#   expr     the formula engine and its component: rtl
#   ga       the algorithm's core: expr, rtl
#   windows  the auxiliary windows: ga, expr, rtl; the axis fitting and the
#            curve sampling (AxisFit, Muestreo) only rtl
#   app      start-up and the main window: windows, ga, expr, rtl
#   tools    the command-line programs: windows, ga, expr, rtl
# Tests and benchmarks may include anything.
cmake_policy(SET CMP0057 NEW)
set(allowed_rtl rtl)
set(allowed_expr expr rtl)
set(allowed_ga ga expr rtl)
set(allowed_windows windows ga expr rtl)
set(allowed_pure rtl)
set(allowed_app app windows ga expr rtl)
set(allowed_tools tools windows ga expr rtl)
set(failures "")
foreach(folder rtl expr ga windows app tools)
  file(GLOB files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    set(allowed ${allowed_${folder}})
    if(file MATCHES "^windows/(AxisFit|Muestreo)\\.")
      set(allowed ${allowed_pure})
    endif()
    file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" layer "${line}")
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      set(ok FALSE)
      if(layer IN_LIST allowed)
        set(ok TRUE)
      elseif(file MATCHES "^windows/(AxisFit|Muestreo)\\." AND header MATCHES "^windows/(AxisFit|Muestreo)\\.h$")
        set(ok TRUE)
      endif()
      if(NOT ok)
        list(JOIN allowed ", " may)
        list(APPEND failures "${file} includes ${header}: it may include only ${may}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes across the layers of the design:\n  ${text}")
endif()
