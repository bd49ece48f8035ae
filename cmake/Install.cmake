# Installing like a desktop program (cmake --install) and the Debian
# package (cpack -G DEB): the commands, the menu entry, the icon in the
# hicolor sizes and as a scalable picture, the run files' media type and
# its icon, the AppStream description and the manual pages.
include(GNUInstallDirs)

set(TOLVANE_APP_ID org.tolvane.Tolvane)
set(TOLVANE_SCREENSHOT_URL ""
    CACHE STRING "Where the README's pictures (docs/*.png) are published, for the AppStream description; empty: no screenshots")
set(data ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/desktop)

# The icons' PNG files, the program's and its run files', drawn at build
# time by tolvane-icons.  The run files' icon is named after their media
# type, as the shared MIME database looks it up.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(mime_type_icon application-x-tolvane)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_files ${generated}/icons/${size}x${size}/apps/tolvane.png
                         ${generated}/icons/${size}x${size}/mimetypes/${mime_type_icon}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:tolvane-icons> ${generated}/icons
  DEPENDS tolvane-icons
  COMMENT "Drawing the program's icon and the run files' icon in the hicolor sizes")

# The AppStream description and the manual pages carry the version.
include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data}/${TOLVANE_APP_ID}.metainfo.xml.in)
tolvane_example_address("${TOLVANE_SCREENSHOT_URL}" example)
if(example)
  message(STATUS "TOLVANE_SCREENSHOT_URL names an example domain: the AppStream description leaves the screenshots out")
endif()
tolvane_write_metainfo(${data}/${TOLVANE_APP_ID}.metainfo.xml.in ${generated}/${TOLVANE_APP_ID}.metainfo.xml
                       ${PROJECT_VERSION} "${TOLVANE_SCREENSHOT_URL}")
set(man_pages)
foreach(page tolvane tolvane-formula tolvane-ga)
  configure_file(${data}/${page}.1 ${generated}/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${generated}/${page}.1.gz
    COMMAND gzip -9nf -k ${generated}/${page}.1
    DEPENDS ${data}/${page}.1
    COMMENT "Compressing the manual page ${page}(1)")
  list(APPEND man_pages ${generated}/${page}.1.gz)
endforeach()
add_custom_target(tolvane-desktop-files ALL DEPENDS ${icon_files} ${man_pages})

install(TARGETS tolvane tolvane-formula RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tolvane-ga)
  install(TARGETS tolvane-ga RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${data}/${TOLVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${TOLVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS icon_sizes)
  install(FILES ${generated}/icons/${size}x${size}/apps/tolvane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${data}/tolvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The run files (*.tolvane): their media type, application/x-tolvane, for
# the shared MIME database (the desktop's triggers rebuild it), and its
# icon.
install(FILES ${data}/${TOLVANE_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${TOLVANE_APP_ID}.xml)
foreach(size IN LISTS icon_sizes)
  install(FILES ${generated}/icons/${size}x${size}/mimetypes/${mime_type_icon}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes)
endforeach()
install(FILES ${data}/${mime_type_icon}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence, in Debian's machine-readable form; it points to the GPL's
# text that every Debian system carries.
install(FILES ${data}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)

# The Debian package.  Its library dependencies are read from the installed
# binaries by dpkg-shlibdeps; the fonts the windows are drawn with are
# recommended.
#
# Qt loads its plugins at run time, out of dpkg-shlibdeps's sight: the
# platform that opens the windows (xcb, on an X11 or XWayland desktop), the
# headless one that draws tolvane-ga's pictures and answers tolvane --help
# without a display, the input context, and the image formats Qt probes.  The
# package that ships each of them on the build machine is named in Depends
# unless it is already one of the linked Qt libraries' packages (Debian 12
# ships them with Qt's GUI and SVG libraries; releases that split them into
# qt6-qpa-plugins get that package named).  The package check starts the
# packaged programs and checks that every plugin they load comes from a
# package that Depends pulls in.
set(qt_plugins
  platforms/libqxcb.so
  platforms/libqoffscreen.so
  platforminputcontexts/libcomposeplatforminputcontextplugin.so
  imageformats/libqgif.so
  imageformats/libqico.so
  imageformats/libqjpeg.so
  imageformats/libqsvg.so)
# The packages that ship the files (none without dpkg, where no Debian
# package is made anyway).  A file that no package ships (a Qt of one's own)
# is left out; the package check would then name the plugin.
function(tolvane_owning_packages result)
  set(packages)
  find_program(DPKG_QUERY dpkg-query)
  if(DPKG_QUERY)
    foreach(file IN LISTS ARGN)
      get_filename_component(file ${file} REALPATH)
      execute_process(COMMAND ${DPKG_QUERY} -S ${file} OUTPUT_VARIABLE owners RESULT_VARIABLE rc ERROR_QUIET)
      if(NOT rc EQUAL 0)
        message(STATUS "No Debian package ships ${file}: the package's Depends does not name it")
        continue()
      endif()
      # "libqt6gui6:amd64, other: /usr/lib/..." (and "diversion by ..."
      # lines for a diverted file).
      string(REPLACE "\n" ";" lines "${owners}")
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "^diversion by " AND line MATCHES "^([^ :][^:]*(:[a-z0-9]+)?(, [^:]+(:[a-z0-9]+)?)*): /")
          string(REPLACE ", " ";" names "${CMAKE_MATCH_1}")
          foreach(name IN LISTS names)
            string(REGEX REPLACE ":.*" "" name "${name}")
            list(APPEND packages ${name})
          endforeach()
        endif()
      endforeach()
    endforeach()
  endif()
  list(REMOVE_ITEM packages "")
  list(REMOVE_DUPLICATES packages)
  set(${result} ${packages} PARENT_SCOPE)
endfunction()
set(plugin_files)
foreach(plugin IN LISTS qt_plugins)
  list(APPEND plugin_files ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin})
endforeach()
set(linked_files)
foreach(library Core Gui Widgets Charts Svg)
  get_target_property(file Qt6::${library} LOCATION)
  list(APPEND linked_files ${file})
endforeach()
tolvane_owning_packages(plugin_packages ${plugin_files})
tolvane_owning_packages(linked_packages ${linked_files})
if(linked_packages)
  list(REMOVE_ITEM plugin_packages ${linked_packages})
endif()
list(JOIN plugin_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_CONTACT "Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop program for teaching the simple genetic algorithm")
set(CPACK_PACKAGE_DESCRIPTION
  "Type a function of x and an interval, set the population size, the chromosome\n"
  "length, the crossover and mutation probabilities and the number of generations,\n"
  "and watch a population of binary chromosomes climb the curve: roulette-wheel\n"
  "selection, one-point crossover and bit mutation, with the population, its\n"
  "statistics, a chart of the fitness and the curve with the best individual.\n"
  "Also tolvane-ga, the same algorithm on the command line with tables and\n"
  "pictures of its runs, and tolvane-formula, its formula engine on the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/COPYING)
include(CPack)
