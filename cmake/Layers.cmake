# Which folder's headers each folder of the program may include: the layers
# of the design, checked at every build before anything compiles, so that an
# include the design forbids fails the build.  Each folder holds its layer's
# libraries (rtl/ and expr/ add a Qt one each for the desktop).
#   cmake -DROOT=<source root> -P cmake/Layers.cmake
#
#   rtl       the run-time layer: nothing of the program
#   expr      the formula engine and its component: rtl
#   ga        the algorithm's core: expr, rtl
#   axes      the axis fitting, the curve sampling and the thinning: rtl
#   formats   what every front writes (tables, traces, commands): ga, expr,
#             rtl
#   charts    the charts' look and the program's pictures: axes, rtl
#   language  the language the program speaks: rtl
#   windows   the auxiliary windows: charts, axes, language, ga, expr, rtl
#   app       start-up and the main window: windows and all below it, and
#             the formats, so that the window's exported tables and traces
#             and its copied command are the tool's own, byte for byte
#   tools     the command-line programs: charts, axes, language, formats,
#             ga, expr, rtl; never the windows
#   web       the browser edition's binding (web/binding), a front of its
#             own: formats, ga, expr, axes (the curve's sampling), rtl;
#             nothing of Qt, of the windows, the main window or tools
# Tests and benchmarks may include anything.
cmake_policy(SET CMP0057 NEW)
set(allowed_rtl rtl)
set(allowed_expr expr rtl)
set(allowed_ga ga expr rtl)
set(allowed_axes axes rtl)
set(allowed_formats formats ga expr rtl)
set(allowed_charts charts axes rtl)
set(allowed_language language rtl)
set(allowed_windows windows charts axes language ga expr rtl)
set(allowed_app app windows charts axes language formats ga expr rtl)
set(allowed_tools tools charts axes language formats ga expr rtl)
set(allowed_web web formats ga expr axes rtl)
# The headers of another folder a folder may include one by one (none
# today; a folder named here gets the list headers_<folder>).
set(failures "")
# web/ keeps its C++ in web/binding (its tests and the page are no C++).
set(sources_web binding/)
foreach(folder rtl expr ga axes formats charts language windows app tools web)
  file(GLOB files RELATIVE ${ROOT} ${ROOT}/${folder}/${sources_${folder}}*.h ${ROOT}/${folder}/${sources_${folder}}*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" layer "${line}")
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT layer IN_LIST allowed_${folder} AND NOT header IN_LIST headers_${folder})
        list(JOIN allowed_${folder} ", " may)
        if(headers_${folder})
          list(JOIN headers_${folder} ", " one_by_one)
          string(APPEND may ", and ${one_by_one}")
        endif()
        list(APPEND failures "${file} includes ${header}: it may include only ${may}")
      endif()
    endforeach()
    # The browser edition has no Qt at all.
    if(folder STREQUAL "web")
      file(STRINGS ${ROOT}/${file} qt REGEX "^#include <Q")
      foreach(line IN LISTS qt)
        string(REGEX REPLACE "^#include (<[^>]+>).*" "\\1" header "${line}")
        list(APPEND failures "${file} includes ${header}: the browser edition has nothing of Qt")
      endforeach()
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes across the layers of the design:\n  ${text}")
endif()
