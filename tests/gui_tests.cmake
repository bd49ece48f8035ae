# Tests of the Qt parts; they run headless on the offscreen platform.
tolvane_add_test(test_express
  SOURCES test_express.cpp qt_main.cpp
  LIBS tolvane_component LABELS component)

# Conversions with the separator of the locale the process starts in.
add_executable(test_locale test_locale.cpp qt_main.cpp)
target_link_libraries(test_locale PRIVATE tolvane_component GTest::gtest)
foreach(loc IN ITEMS C es_ES.UTF-8 en_US.UTF-8)
  add_test(NAME locale_${loc} COMMAND test_locale)
  set_tests_properties(locale_${loc} PROPERTIES
    ENVIRONMENT "LANG=${loc};LC_ALL=${loc};TOLVANE_EXPECT_LOCALE=${loc}"
    LABELS component)
endforeach()
