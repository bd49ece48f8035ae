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
#
# Within a folder, no unit (a header and its source) includes another that
# leads back to it through the units it includes: a circle of includes
# ties its units into one that no reader can take apart, and is refused
# with the circle named.
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/Folders.cmake)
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
foreach(folder IN LISTS TOLVANE_FOLDERS)
  if(NOT DEFINED allowed_${folder})
    list(APPEND failures "${folder}/ has no layer here: say which folders it may include")
    continue()
  endif()
  set(at ${folder}/${TOLVANE_SOURCES_${folder}})
  file(GLOB files RELATIVE ${ROOT} ${ROOT}/${at}*.h ${ROOT}/${at}*.cpp)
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

# The circles between the units of each folder.
set(circles "")
foreach(folder IN LISTS TOLVANE_FOLDERS)
  file(GLOB files RELATIVE ${ROOT}/${folder} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  set(units "")
  foreach(file IN LISTS files)
    get_filename_component(unit ${file} NAME_WE)
    list(APPEND units ${unit})
  endforeach()
  list(REMOVE_DUPLICATES units)
  foreach(unit IN LISTS units)
    set(uses_${unit} "")
  endforeach()
  # What each unit includes of the others: the includes of its header and
  # of its source.
  foreach(file IN LISTS files)
    get_filename_component(unit ${file} NAME_WE)
    file(STRINGS ${ROOT}/${folder}/${file} includes REGEX "^#include \"${folder}/[A-Za-z0-9_]+\\.h\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"${folder}/([A-Za-z0-9_]+)\\.h\".*" "\\1" used "${line}")
      if(NOT used STREQUAL unit AND used IN_LIST units)
        list(APPEND uses_${unit} ${used})
      endif()
    endforeach()
  endforeach()
  # From each unit, breadth first through what it includes, until the walk
  # comes back to it; a unit of a circle already told is not told again.
  set(told "")
  foreach(unit IN LISTS units)
    if(unit IN_LIST told)
      continue()
    endif()
    foreach(other IN LISTS units)
      unset(came_from_${other})
    endforeach()
    set(queue ${unit})
    set(back "")
    while(queue AND NOT back)
      list(POP_FRONT queue at)
      foreach(next IN LISTS uses_${at})
        if(next STREQUAL unit)
          set(back ${at})
          break()
        endif()
        if(NOT DEFINED came_from_${next})
          set(came_from_${next} ${at})
          list(APPEND queue ${next})
        endif()
      endforeach()
    endwhile()
    if(back)
      set(circle ${unit})
      set(at ${back})
      while(NOT at STREQUAL unit)
        list(INSERT circle 1 ${at})
        list(APPEND told ${at})
        set(at ${came_from_${at}})
      endwhile()
      list(APPEND circle ${unit})
      list(TRANSFORM circle PREPEND ${folder}/)
      list(JOIN circle " includes " text)
      list(APPEND circles "${text}")
    endif()
  endforeach()
endforeach()
if(circles)
  list(JOIN circles "\n  " text)
  message(FATAL_ERROR "Units that include each other in a circle:\n  ${text}")
endif()
