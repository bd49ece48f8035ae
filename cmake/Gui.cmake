# The Qt parts: the expression component, the windows and the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets Charts)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
