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

# The windows, the main window and the application object.
add_library(tolvane_ui STATIC
  windows/Placement.h windows/Placement.cpp
  windows/Glyphs.h windows/Glyphs.cpp
  windows/ChartLook.h windows/ChartLook.cpp
  windows/Ecuacion.h windows/Ecuacion.cpp
  windows/Grafica.h windows/Grafica.cpp
  windows/Evo_Grafica.h windows/Evo_Grafica.cpp
  windows/Evo_Fitness.h windows/Evo_Fitness.cpp
  windows/AcercaDeEcuacion.h windows/AcercaDeEcuacion.cpp
  app/Memo.h app/Memo.cpp
  app/Main_tolvane.h app/Main_tolvane.cpp
  app/Application.h app/Application.cpp
)
target_link_libraries(tolvane_ui PUBLIC tolvane_component tolvane_axisfit Qt6::Widgets Qt6::Charts)

# The program.
add_executable(tolvane app/main.cpp)
target_link_libraries(tolvane PRIVATE tolvane_ui)
target_compile_definitions(tolvane PRIVATE TOLVANE_VERSION="${PROJECT_VERSION}")
