# Which folder's headers each folder of the program may include: the layers
# of the design, checked at every build before anything compiles, so that an
# include the design forbids fails the build.
#   cmake -DROOT=<source root> -P cmake/Layers.cmake
#
#   rtl      the run-time layer: nothing of the program
#   expr     the formula engine and its component: rtl
#   ga       the algorithm's core: expr, rtl
#   windows  the auxiliary windows: ga, expr, rtl; within it
#              the axis fitting, the curve sampling and the thinning
#              (AxisFit, Muestreo, Diezmado): only rtl and each other;
#              the charts' look, the pictures and the language (ChartLook,
#              Glyphs, Idioma), which the tools share without the windows:
#              only rtl and those of windows/ named here
#   app      start-up and the main window: windows, ga, expr, rtl, and of
#            tools/ only tolvane-ga's pure formatters (GaOutput, GaTrace,
#            GaCommand), so that the window's exported tables and traces
#            and its copied command are the tool's own, byte for byte
#   tools    the command-line programs: ga, expr, rtl, and of windows/ only
#            the files the windows share with them (those named above)
# Tests and benchmarks may include anything.
cmake_policy(SET CMP0057 NEW)
set(allowed_rtl rtl)
set(allowed_expr expr rtl)
set(allowed_ga ga expr rtl)
set(allowed_windows windows ga expr rtl)
set(allowed_app app windows ga expr rtl)
set(allowed_tools tools ga expr rtl)
# The files of windows/ under a narrower rule, and the headers of windows/
# each such file, and tools/, may include.
set(pure_files "^windows/(AxisFit|Muestreo|Diezmado)\\.")
set(pure_headers "^windows/(AxisFit|Muestreo|Diezmado)\\.h$")
set(shared_files "^windows/(ChartLook|Glyphs|Idioma)\\.")
set(shared_headers "^windows/(AxisFit|Muestreo|Diezmado|ChartLook|Glyphs|Idioma)\\.h$")
set(app_headers "^tools/(GaOutput|GaTrace|GaCommand)\\.h$")
set(failures "")
foreach(folder rtl expr ga windows app tools)
  file(GLOB files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    set(allowed ${allowed_${folder}})
    set(headers "")
    if(file MATCHES "${pure_files}")
      set(allowed rtl)
      set(headers "${pure_headers}")
    elseif(file MATCHES "${shared_files}" OR folder STREQUAL "tools")
      if(NOT folder STREQUAL "tools")
        set(allowed rtl)
      endif()
      set(headers "${shared_headers}")
    elseif(folder STREQUAL "app")
      set(headers "${app_headers}")
    endif()
    file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" layer "${line}")
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      set(ok FALSE)
      if(layer IN_LIST allowed)
        set(ok TRUE)
      elseif(headers AND header MATCHES "${headers}")
        set(ok TRUE)
      endif()
      if(NOT ok)
        list(JOIN allowed ", " may)
        if(headers)
          string(REGEX REPLACE "^\\^([a-z]+)/\\(([^)]*)\\).*" "\\1" where "${headers}")
          string(REGEX REPLACE "^\\^[a-z]+/\\(([^)]*)\\).*" "\\1" names "${headers}")
          string(REPLACE "|" ", " names "${names}")
          string(APPEND may ", and of ${where}/ only ${names}")
        endif()
        list(APPEND failures "${file} includes ${header}: it may include only ${may}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes across the layers of the design:\n  ${text}")
endif()
