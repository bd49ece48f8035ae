# The English catalogue is complete: lupdate, run over the translated
# sources into a copy of translations/tolvane_en.ts, finds no text without
# a finished translation and none that the sources no longer have.  A new
# text added without its translation fails here, and so does a tr() lupdate
# cannot give a context.
#   cmake -DLUPDATE=... -DTS=... -DWORK=... -DSOURCES="a;b" -DROOT=... -P translations_check.cmake
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/tolvane_en.ts)
configure_file(${TS} ${copy} COPYONLY)
execute_process(
  COMMAND ${LUPDATE} ${SOURCES} -I ${ROOT} -source-language es -target-language en -locations none -ts ${copy}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${out}${err}")
endif()
# A tr() lupdate cannot place in a context is a text it never collects.
string(FIND "${out}${err}" "cannot be called without context" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "lupdate finds a tr() without context:\n${out}${err}")
endif()
file(READ ${copy} text)
foreach(kind unfinished vanished obsolete)
  string(FIND "${text}" "type=\"${kind}\"" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "translations/tolvane_en.ts has ${kind} entries: update it with "
                        "`cmake --build build --target update_translations` and translate them\n${out}")
  endif()
endforeach()
file(READ ${TS} original)
if(NOT original STREQUAL text)
  message(FATAL_ERROR "translations/tolvane_en.ts is not as lupdate writes it for the sources:\n${out}")
endif()
message(STATUS "${out}")
