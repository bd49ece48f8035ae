# The AppStream description from its template: the version filled in, and
# the screenshots under the address where the README's pictures are
# published.  Without such an address (or with one of the domains reserved
# for examples) the description leaves the screenshots out rather than
# ship an address that shows nothing.
#
# Included by the build (tolvane_write_metainfo), or run on its own:
#   cmake -DIN=... -DOUT=... -DVERSION=... [-DSCREENSHOT_URL=...] -P Metainfo.cmake

# True when url names a domain reserved for examples (example.com, .net,
# .org and the .example top-level domain).
function(tolvane_example_address url result)
  if(url MATCHES "^[A-Za-z]+://([^/@]*@)?([^/:?#]*\\.)?example(\\.(com|net|org))?\\.?([:/?#]|$)")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(tolvane_write_metainfo in out version url)
  file(READ ${in} text)
  tolvane_example_address("${url}" example)
  if(url STREQUAL "" OR example)
    string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" text "${text}")
  else()
    string(REGEX REPLACE "/+$" "" url "${url}")
  endif()
  set(PROJECT_VERSION ${version})
  set(TOLVANE_SCREENSHOT_URL ${url})
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tolvane_write_metainfo("${IN}" "${OUT}" "${VERSION}" "${SCREENSHOT_URL}")
endif()
