# The Qt parts: the expression component, the windows and the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

# The expression component on Qt's object base.
add_library(tolvane_component STATIC
  expr/Express.h expr/Express.cpp
  expr/Syndlg.h expr/Syndlg.cpp
  rtl/SystemLocale.h rtl/SystemLocale.cpp
)
target_link_libraries(tolvane_component PUBLIC tolvane_engine Qt6::Widgets)
