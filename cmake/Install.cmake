# Installing like a desktop program (cmake --install) and the Debian
# package (cpack -G DEB): the commands, the menu entry, the icon in the
# hicolor sizes and as a scalable picture, the AppStream description and
# the manual pages.
include(GNUInstallDirs)

set(TOLVANE_APP_ID org.tolvane.Tolvane)
set(TOLVANE_SCREENSHOT_URL "https://tolvane.example.org/screenshots"
    CACHE STRING "Where the README's pictures are published, for the AppStream description")
set(data ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/desktop)

# The icon's PNG files, drawn at build time by tolvane-icons.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_files ${generated}/icons/${size}x${size}/apps/tolvane.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:tolvane-icons> ${generated}/icons
  DEPENDS tolvane-icons
  COMMENT "Drawing the program's icon in the hicolor sizes")

# The AppStream description and the manual pages carry the version.
configure_file(${data}/${TOLVANE_APP_ID}.metainfo.xml.in ${generated}/${TOLVANE_APP_ID}.metainfo.xml @ONLY)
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
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package.  Its library dependencies are read from the installed
# binaries by dpkg-shlibdeps; the fonts the windows are drawn with are
# recommended.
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
include(CPack)
