# Tests of the Qt parts; they run headless on the offscreen platform.
tolvane_add_test(test_express
  SOURCES test_express.cpp qt_main.cpp
  LIBS tolvane_component LABELS component)
