#!/usr/bin/env bash
# The program installed like a desktop program, and its Debian package.
#
#   install_check.sh install BUILD_DIR   cmake --install into a scratch root;
#       every file in its place, the menu entry and the AppStream description
#       valid for Debian's validators, the manual pages readable, the icons
#       PNG files of their nominal size.
#   install_check.sh package BUILD_DIR   cpack -G DEB into a scratch folder;
#       the package's contents and its computed dependencies, then the
#       package unpacked into a scratch root and its program started on a
#       virtual X server (Xvfb) until its main window is shown.
set -euo pipefail

mode=${1:?usage: install_check.sh install|package BUILD_DIR}
build=$(realpath "${2:?usage: install_check.sh install|package BUILD_DIR}")
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "install_check $mode: FAILED: $*" >&2
  exit 1
}

app=org.tolvane.Tolvane
icon_sizes="16 22 24 32 48 64 128 256"
# Every file the program installs, relative to the prefix /usr.
expected_files() {
  echo bin/tolvane
  echo bin/tolvane-formula
  echo bin/tolvane-ga
  echo share/applications/$app.desktop
  echo share/metainfo/$app.metainfo.xml
  for n in $icon_sizes; do echo "share/icons/hicolor/${n}x${n}/apps/tolvane.png"; done
  echo share/icons/hicolor/scalable/apps/tolvane.svg
  echo share/man/man1/tolvane.1.gz
  echo share/man/man1/tolvane-formula.1.gz
  echo share/man/man1/tolvane-ga.1.gz
}

# The files under ROOT/usr are exactly the expected ones.
check_tree() {
  local root=$1
  diff <(expected_files | sort) <(cd "$root/usr" && find . -type f | sed 's|^\./||' | sort) ||
    fail "the installed files differ from the expected list (< expected, > installed)"
}

check_install() {
  local root=$work/root
  DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
  check_tree "$root"
  desktop-file-validate "$root/usr/share/applications/$app.desktop" ||
    fail "desktop-file-validate refused the menu entry"
  # The entry in Spanish and English, in the teaching menus, starting the
  # installed command with the installed icon.
  local entry=$root/usr/share/applications/$app.desktop
  for line in "Exec=tolvane" "Icon=tolvane" "Name=Tolvane" "Type=Application"; do
    grep -qx "$line" "$entry" || fail "no '$line' in the menu entry"
  done
  grep -q '^Comment=.' "$entry" && grep -q '^Comment\[es\]=.' "$entry" || fail "no comment in English and Spanish"
  grep -Eq '^Categories=(.*;)?Education;' "$entry" && grep -Eq '^Categories=(.*;)?Science;' "$entry" ||
    fail "the menu entry is not in Education and Science"
  appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "appstreamcli refused the AppStream description"
  grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "the AppStream description does not name the menu entry"
  grep -q '<screenshot type="default">' "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "the AppStream description has no screenshot"
  for n in $icon_sizes; do
    file "$root/usr/share/icons/hicolor/${n}x${n}/apps/tolvane.png" | grep -q "PNG image data, $n x $n," ||
      fail "the ${n}x${n} icon is not a $n x $n PNG"
  done
  file "$root/usr/share/icons/hicolor/scalable/apps/tolvane.svg" | grep -q "SVG" || fail "the scalable icon is not SVG"
  for page in tolvane tolvane-formula tolvane-ga; do
    local text
    text=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>"$work/man-warnings") ||
      fail "man cannot show $page(1)"
    [ ! -s "$work/man-warnings" ] || fail "man warns about $page(1): $(cat "$work/man-warnings")"
    grep -q "^NAME" <<<"$text" && grep -q "$page" <<<"$text" || fail "$page(1) has no NAME section"
  done
  "$root/usr/bin/tolvane-formula" --at 2 <<<"x^2" | grep -q $'\t4$' || fail "the installed tolvane-formula does not work"
  # The installed tolvane-ga runs and draws without a display.
  local rows
  rows=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tolvane-ga" --generations 0 \
    --plot "$work/plot.png") || fail "the installed tolvane-ga failed"
  grep -q $'^1\t2\t' <<<"$rows" || fail "the installed tolvane-ga wrote no generation 2"
  file "$work/plot.png" | grep -q "PNG image data, 800 x 500," || fail "the installed tolvane-ga draws no picture"
}

check_package() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
  local debs=("$work"/out/tolvane_*.deb)
  [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "no tolvane_*.deb made"
  local deb=${debs[0]}
  echo "package: $(basename "$deb")"
  dpkg-deb -c "$deb" | awk '{print $NF}'
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  [ "$(dpkg-deb -f "$deb" Package)" = tolvane ] || fail "the package is not named tolvane"
  # The libraries the binaries are linked with, as dpkg-shlibdeps finds
  # them, with their minimal versions.
  for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6svg6; do
    [[ ", $depends" == *", $lib (>= "* ]] || fail "Depends names no versioned $lib"
  done
  ! grep -Eq '(gtest|benchmark|muparser|clang|-dev)' <<<"$depends" || fail "Depends names a build or test tool"

  local root=$work/root
  dpkg-deb -x "$deb" "$root"
  check_tree "$root"

  # The unpacked program, started on a virtual X server, shows its main
  # window; it is then ended.
  "$root/usr/bin/tolvane" --version | grep -qx "Tolvane [0-9.]*" || fail "the unpacked program has no --version"
  TOLVANE_WINDOW_ROOT=$root timeout --kill-after=10 120 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" window "$build" || fail "the unpacked program showed no main window"
}

# Inside the virtual display: start the unpacked program, wait for the main
# window to be mapped.
check_window() {
  export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
  "$TOLVANE_WINDOW_ROOT/usr/bin/tolvane" >"$work/out.log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    if xwininfo -name "Algoritmo Genético Simple" 2>/dev/null | grep -q "IsViewable"; then
      echo "main window shown"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.log"; fail "the program ended before its window showed"; }
    sleep 0.1
  done
  cat "$work/out.log"
  fail "no main window within a minute"
}

case "$mode" in
  install) check_install ;;
  package) check_package ;;
  window) check_window ;;
  *) fail "unknown mode" ;;
esac
echo "install_check $mode: passed"
