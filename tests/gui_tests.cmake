# Tests of the Qt parts; they run headless on the offscreen platform.
tolvane_add_test(test_express QT_MAIN LIBS tolvane_component LABELS component)

# Conversions with the separator of the locale the process starts in.
tolvane_add_test(test_locale QT_MAIN NO_DISCOVER LIBS tolvane_component)
add_dependencies(unit_tests test_locale)
foreach(loc IN ITEMS C es_ES.UTF-8 en_US.UTF-8)
  add_test(NAME locale_${loc} COMMAND test_locale)
  set_tests_properties(locale_${loc} PROPERTIES
    ENVIRONMENT "LANG=${loc};LC_ALL=${loc};TOLVANE_EXPECT_LOCALE=${loc}"
    LABELS component)
endforeach()

# The window tests' helpers (gui_support.h), compiled once.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_library(tolvane_test_gui STATIC gui_support.h gui_support.cpp)
target_link_libraries(tolvane_test_gui PUBLIC tolvane_app Qt6::Test GTest::gtest)

# The program's windows, driven headless by name, click and key.
tolvane_add_test(test_windows WINDOWS LABELS gui)
# The genetic algorithm and the timed run on the real windows, and the
# same runs through the core alone.
tolvane_add_test(test_genetic WINDOWS LABELS gui)
# Bad input in every field of every window.
tolvane_add_test(test_bad_input WINDOWS LABELS gui)
# Every display against every class of value a formula can produce.
tolvane_add_test(test_value_classes WINDOWS LABELS gui)
# Start-up again under a locale with each decimal separator.
foreach(case "point;C.UTF-8;." "comma;es_ES.UTF-8;,")
  list(GET case 0 name)
  list(GET case 1 locale)
  list(GET case 2 separator)
  add_test(NAME windows_start_up_${name}_locale
    COMMAND test_windows --gtest_filter=StartUp.*)
  set_tests_properties(windows_start_up_${name}_locale PROPERTIES LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=${locale};LC_ALL=${locale};TOLVANE_EXPECT_SEPARATOR=${separator}")
endforeach()
# tolvane-ga as a whole process, and against the main window run for run.
tolvane_add_test(test_tool_ga LIBS tolvane_gatool nlohmann_json::nlohmann_json LABELS tool)
tolvane_add_test(test_ga_window WINDOWS LIBS tolvane_gatool LABELS gui)
# Run files in the main window: opened, saved, refused; the window's run,
# its copied command and its export against tolvane-ga's.
tolvane_add_test(test_run_files_window WINDOWS LIBS tolvane_gatool LABELS gui)
# tolvane-ga --schema: the schemata's table against the printed populations;
# the step-by-step window's page of schemata against it.
tolvane_add_test(test_tool_schemata LABELS tool)
tolvane_add_test(test_pagina_esquemas WINDOWS LABELS gui)
foreach(test test_tool_ga test_ga_window test_run_files_window test_tool_schemata test_pagina_esquemas)
  target_compile_definitions(${test} PRIVATE TOLVANE_GA_TOOL="$<TARGET_FILE:tolvane-ga>"
                             TOLVANE_VERSION="${PROJECT_VERSION}" TOLVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(${test} tolvane-ga)
endforeach()
# The run files' JSON Schema against the lessons, the files tolvane-ga
# writes and what its reader refuses (Debian's python3-jsonschema, so the
# system's Python).
find_program(TOLVANE_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TOLVANE_PYTHON3 python3)
file(GLOB lessons ${PROJECT_SOURCE_DIR}/docs/lessons/*.tolvane)
add_test(NAME run_file_schema
  COMMAND ${TOLVANE_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/check_run_files.py
          ${PROJECT_SOURCE_DIR}/docs/tolvane-run.schema.json $<TARGET_FILE:tolvane-ga> ${lessons})
set_tests_properties(run_file_schema PROPERTIES LABELS tool TIMEOUT 300)
# A long run at the largest settings; also run under the sanitizers.
tolvane_add_test(test_long_run WINDOWS NO_DISCOVER)
add_test(NAME long_run COMMAND test_long_run)
set_tests_properties(long_run PROPERTIES LABELS longrun TIMEOUT 1800
  ENVIRONMENT QT_QPA_PLATFORM=offscreen)
# The real program on a virtual X server, driven with the mouse and keys.
add_test(NAME e2e_run COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e_run.sh $<TARGET_FILE:tolvane>)
set_tests_properties(e2e_run PROPERTIES LABELS e2e TIMEOUT 400)
# The formula language's help, from the plot window's menu and from F1.
tolvane_add_test(test_help WINDOWS LABELS gui)
# Names for a screen reader, the keyboard, readable colours on a dark desktop.
tolvane_add_test(test_access WINDOWS LABELS gui)
# The program's command line, as a process.
add_test(NAME program_options
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tolvane> -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/program_options.cmake)
set_tests_properties(program_options PROPERTIES LABELS gui TIMEOUT 120)
# Installing (cmake --install) and the Debian package (cpack), checked with
# Debian's validators; the package's program started from a scratch root.
foreach(mode install package)
  add_test(NAME ${mode}_check
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install_check.sh ${mode} ${CMAKE_BINARY_DIR})
  set_tests_properties(${mode}_check PROPERTIES LABELS install TIMEOUT 300)
endforeach()
# The package check builds the programs again in a clean folder, as
# scripts/package.sh does on a fresh clone.
set_tests_properties(package_check PROPERTIES TIMEOUT 1500)
# Where the windows open: the layout over many screens, and the real
# windows on the default offscreen screen (800 by 800) and, below, on
# screens of the sizes users have, which the offscreen platform takes from
# a file (QT_QPA_PLATFORM=offscreen:configfile=FILE).
tolvane_add_test(test_placement WINDOWS LABELS gui)
foreach(screen 1024x768 1366x768 1400x1050)
  add_test(NAME placement_screen_${screen} COMMAND test_placement --gtest_filter=ScreenPlacement.*)
  set_tests_properties(placement_screen_${screen} PROPERTIES LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screens/${screen}.json")
endforeach()
# The step-by-step view of a generation.
tolvane_add_test(test_paso_a_paso WINDOWS LABELS gui)
# The window of the operator choices.
tolvane_add_test(test_operadores_window WINDOWS LABELS gui)
# Tolvane in English: the language chosen, every window walked for Spanish
# left behind, and a catalogue lupdate finds complete.
tolvane_add_test(test_english WINDOWS LABELS gui)
target_compile_definitions(test_english PRIVATE
  TOLVANE_TS_FILE="${PROJECT_SOURCE_DIR}/translations/tolvane_en.ts")
foreach(case "english;en_US.UTF-8;en" "spanish;es_ES.UTF-8;es" "c;C;es")
  list(GET case 0 name)
  list(GET case 1 locale)
  list(GET case 2 language)
  add_test(NAME language_${name}_locale COMMAND test_english --gtest_filter=LanguageOfTheProcess.*)
  set_tests_properties(language_${name}_locale PROPERTIES LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANGUAGE=;LC_ALL=;LC_MESSAGES=;LANG=${locale};TOLVANE_EXPECT_LANGUAGE=${language}")
endforeach()
add_test(NAME translations_complete
  COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate>
          -DTS=${PROJECT_SOURCE_DIR}/translations/tolvane_en.ts -DWORK=${CMAKE_CURRENT_BINARY_DIR}/translations_check
          "-DSOURCES=${TOLVANE_TRANSLATED_SOURCES}" -DROOT=${PROJECT_SOURCE_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/translations_check.cmake)
set_tests_properties(translations_complete PROPERTIES LABELS gui)
# tolvane-ga links the charts' look and the language without the windows
# and the expression component.
add_test(NAME tool_ga_links_no_window
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DTOOL=$<TARGET_FILE:tolvane-ga>
          "-DLIBRARIES=$<TARGET_FILE:tolvane_windows>;$<TARGET_FILE:tolvane_component>"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tool_links.cmake)
set_tests_properties(tool_ga_links_no_window PROPERTIES LABELS tool)
