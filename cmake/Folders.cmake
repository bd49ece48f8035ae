# The program's folders, from the bottom layer up, in one list: the build
# adds them in this order with their tests (<folder>/tests, where there
# are), the check of the layers (cmake/Layers.cmake) and the check of the
# code's layout walk them.  Each folder holds its layer's libraries:
#   rtl       tolvane_rtl (+ tolvane_locale with Qt)
#   expr      tolvane_engine (+ tolvane_component with Qt)
#   ga        tolvane_ga
#   axes      tolvane_axisfit
#   formats   tolvane_formats
#   charts    tolvane_chartlook
#   language  tolvane_language
#   windows   tolvane_windows
#   app       tolvane_app and the program
#   tools     tolvane_gatool, tolvane-ga, tolvane-formula, tolvane-icons
#   web       tolvane-core.js and tolvane-core.wasm, the browser edition's
#             core (its C++ in web/binding; its tests and page are no C++)
set(TOLVANE_FOLDERS rtl expr ga axes formats charts language windows app tools web)
# Those built only for the desktop, on Qt (TOLVANE_GUI).
set(TOLVANE_QT_FOLDERS charts language windows app)
# Built only by the desktop's build, and only by the browser edition's
# (TOLVANE_WEB, under emscripten).
set(TOLVANE_DESKTOP_FOLDERS tools)
set(TOLVANE_WEB_FOLDERS web)
# Where a folder keeps its C++ sources when not at its top.
set(TOLVANE_SOURCES_web binding/)
