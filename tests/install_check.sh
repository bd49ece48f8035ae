#!/usr/bin/env bash
# The program installed like a desktop program, and its Debian package.
#
#   install_check.sh install BUILD_DIR   cmake --install into a scratch root;
#       every file in its place, the menu entry and the AppStream description
#       valid for Debian's validators (with and without screenshots), the
#       manual pages readable and pointing to each other, the icons PNG files
#       of their nominal size, the run files' media type (the shared MIME
#       database built from it knows *.tolvane and its icon, the menu entry
#       opens it, the AppStream description provides it), the licence
#       (COPYING and the machine-readable copyright file).
#   install_check.sh package BUILD_DIR   cpack -G DEB into a scratch folder;
#       the package's contents and its computed dependencies, then the
#       package unpacked into a scratch root and its program started on a
#       virtual X server (Xvfb) until its main window is shown; every Qt
#       plugin the packaged programs load comes from a package that the
#       package's Depends pulls in, without Recommends.
set -euo pipefail

mode=${1:?usage: install_check.sh install|package BUILD_DIR}
build=$(realpath "${2:?usage: install_check.sh install|package BUILD_DIR}")
source_dir=$(realpath "$(dirname "$0")/..")
source "$source_dir/scripts/x11.sh"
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
mime_type=application/x-tolvane
mime_icon=application-x-tolvane
# Every file the program installs, relative to the prefix /usr.
expected_files() {
  echo bin/tolvane
  echo bin/tolvane-formula
  echo bin/tolvane-ga
  echo share/applications/$app.desktop
  echo share/metainfo/$app.metainfo.xml
  for n in $icon_sizes; do echo "share/icons/hicolor/${n}x${n}/apps/tolvane.png"; done
  echo share/icons/hicolor/scalable/apps/tolvane.svg
  for n in $icon_sizes; do echo "share/icons/hicolor/${n}x${n}/mimetypes/$mime_icon.png"; done
  echo share/icons/hicolor/scalable/mimetypes/$mime_icon.svg
  echo share/mime/packages/$app.xml
  echo share/man/man1/tolvane.1.gz
  echo share/man/man1/tolvane-formula.1.gz
  echo share/man/man1/tolvane-ga.1.gz
  echo share/doc/tolvane/copyright
}

# The files under ROOT/usr are exactly the expected ones.
check_tree() {
  local root=$1
  diff <(expected_files | sort) <(cd "$root/usr" && find . -type f | sed 's|^\./||' | sort) ||
    fail "the installed files differ from the expected list (< expected, > installed)"
}

# A variable of the build's CMake cache.
cached() {
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

# An AppStream description made with the screenshot address url: valid,
# free, naming the menu entry and the three commands, and showing the
# three pictures from url, or no screenshots at all when url is empty or
# in a domain reserved for examples.
check_metainfo() {
  local file=$1 url=$2
  appstreamcli validate --no-net "$file" || fail "appstreamcli refused the AppStream description ($file)"
  grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$file" ||
    fail "the AppStream description does not name the menu entry"
  grep -q "<project_license>GPL-3.0-or-later</project_license>" "$file" ||
    fail "the AppStream description does not give the licence GPL-3.0-or-later"
  for binary in tolvane tolvane-ga tolvane-formula; do
    grep -q "<binary>$binary</binary>" "$file" || fail "the AppStream description does not provide $binary"
  done
  grep -q "<mediatype>$mime_type</mediatype>" "$file" || fail "the AppStream description does not provide $mime_type"
  local images
  images=$({ grep -o '<image>[^<]*</image>' "$file" || true; } | sed 's/<[^>]*>//g' | paste -sd' ')
  if [ -z "$url" ] || grep -Eq '^[a-z]+://([^/]*[.@])?example(\.(com|net|org))?\.?([:/?#]|$)' <<<"$url"; then
    ! grep -q '<screenshot' "$file" || fail "screenshots in the AppStream description made with '$url'"
  else
    [ "$images" = "${url%/}/run.png ${url%/}/main-window.png ${url%/}/chart-window.png" ] ||
      fail "the screenshots made with '$url' are '$images'"
    grep -q '<screenshot type="default">' "$file" || fail "no default screenshot with '$url'"
  fi
}

# The licence: the source's COPYING is the GPL version 3, and the
# installed copyright file is in Debian's machine-readable format,
# GPL-3+ for every file, pointing to the GPL's text on the system.
check_licence() {
  local copyright=$1
  grep -q "GNU GENERAL PUBLIC LICENSE" "$source_dir/COPYING" && grep -q "Version 3, 29 June 2007" "$source_dir/COPYING" ||
    fail "COPYING is not the GNU GPL version 3"
  if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$source_dir/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING differs from the GPL-3 text"
  fi
  # Paragraphs of "Field: value" lines and continuation lines starting with
  # a space, separated by empty lines.
  awk 'NF == 0 { next } /^[A-Za-z][A-Za-z-]*:( |$)/ || /^ / { next } { print FILENAME ":" NR ": " $0; bad = 1 }
       END { exit bad }' "$copyright" || fail "the copyright file is not in the machine-readable format"
  head -1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file does not name its format first"
  grep -qx "Upstream-Name: Tolvane" "$copyright" || fail "the copyright file names no Upstream-Name"
  # The Files: * paragraph and the stand-alone text of its licence.
  awk -v RS= '/(^|\n)Files: \*(\n|$)/ && /\nCopyright: [0-9][0-9][0-9][0-9]/ && /\nLicense: GPL-3\+(\n|$)/ { found = 1 }
              END { exit !found }' "$copyright" || fail "the copyright file has no 'Files: *' under GPL-3+"
  awk -v RS= '/^License: GPL-3\+\n/ && /either version 3 of the License, or/ && /\(at your option\) any later version/ &&
              /"\/usr\/share\/common-licenses\/GPL-3"/ { found = 1 } END { exit !found }' "$copyright" ||
    fail "the copyright file has no GPL-3+ text pointing to /usr/share/common-licenses/GPL-3"
}

# The run files' media type: the shared MIME database built from the
# installed package file (as the desktop's triggers build it) gives
# *.tolvane the type, the type its comment in English and Spanish and its
# icon, and the icon is installed in every size and as SVG.
check_mime() {
  local root=$1 db=$work/mime
  mkdir -p "$db/packages"
  cp "$root/usr/share/mime/packages/$app.xml" "$db/packages/"
  local errors
  errors=$(XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$db" 2>&1) ||
    fail "update-mime-database refused the media type: $errors"
  [ -z "$errors" ] || fail "update-mime-database has remarks on the media type: $errors"
  grep -q ":$mime_type:\*\.tolvane\$" "$db/globs2" || fail "the MIME database gives *.tolvane no $mime_type"
  grep -qx "$mime_type:$mime_icon" "$db/icons" || fail "the MIME database gives $mime_type no icon $mime_icon"
  grep -q '<comment xml:lang="es">' "$db/$mime_type.xml" && grep -q '<comment>' "$db/$mime_type.xml" ||
    fail "the media type has no comment in English and Spanish"
  for n in $icon_sizes; do
    file "$root/usr/share/icons/hicolor/${n}x${n}/mimetypes/$mime_icon.png" | grep -q "PNG image data, $n x $n," ||
      fail "the ${n}x${n} icon of $mime_type is not a $n x $n PNG"
  done
  file "$root/usr/share/icons/hicolor/scalable/mimetypes/$mime_icon.svg" | grep -q "SVG" ||
    fail "the scalable icon of $mime_type is not SVG"
  # The installed tolvane-ga opens a run file.
  printf '{"population": 8, "generations": 1, "seed": 2}\n' >"$work/lesson.tolvane"
  local rows
  rows=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tolvane-ga" --settings "$work/lesson.tolvane") ||
    fail "the installed tolvane-ga does not read a run file"
  [ "$(wc -l <<<"$rows")" -eq 3 ] || fail "the installed tolvane-ga read the run file wrongly: $rows"
}

check_install() {
  local root=$work/root
  DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
  check_tree "$root"
  # Valid, and without the validator's hints either (two main categories
  # would show the program twice in a menu).
  local entry=$root/usr/share/applications/$app.desktop hints
  hints=$(desktop-file-validate "$entry") || fail "desktop-file-validate refused the menu entry: $hints"
  [ -z "$hints" ] || fail "desktop-file-validate has remarks on the menu entry: $hints"
  # The entry in Spanish and English, in the teaching menu, starting the
  # installed command with the installed icon.
  for line in "Exec=tolvane %f" "Icon=tolvane" "Name=Tolvane" "Type=Application" "MimeType=$mime_type;"; do
    grep -qx "$line" "$entry" || fail "no '$line' in the menu entry"
  done
  check_mime "$root"
  grep -q '^Comment=.' "$entry" && grep -q '^Comment\[es\]=.' "$entry" || fail "no comment in English and Spanish"
  # Exactly one of the menu specification's main categories: Education.
  local main
  main=$(grep '^Categories=' "$entry" | cut -d= -f2 | tr ';' '\n' |
    grep -Ex 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' |
    paste -sd' ')
  [ "$main" = Education ] || fail "the menu entry's main categories are '$main', not Education alone"
  check_metainfo "$root/usr/share/metainfo/$app.metainfo.xml" "$(cached TOLVANE_SCREENSHOT_URL)"
  # With an address of its pictures, the description shows them from there;
  # an address in a domain reserved for examples is never shipped.
  local template=$source_dir/desktop/$app.metainfo.xml.in
  for url in https://pictures.tolvane.invalid/docs https://tolvane.example.org/screenshots http://example.com ""; do
    cmake -DIN="$template" -DOUT="$work/metainfo.xml" -DVERSION=1.2 -DSCREENSHOT_URL="$url" \
      -P "$source_dir/cmake/Metainfo.cmake" || fail "the AppStream description cannot be made for '$url'"
    check_metainfo "$work/metainfo.xml" "$url"
  done
  ! grep -rIEl '([/.@]|^)example\.(com|net|org)' "$root" || fail "an installed file names an example domain"
  for n in $icon_sizes; do
    file "$root/usr/share/icons/hicolor/${n}x${n}/apps/tolvane.png" | grep -q "PNG image data, $n x $n," ||
      fail "the ${n}x${n} icon is not a $n x $n PNG"
  done
  file "$root/usr/share/icons/hicolor/scalable/apps/tolvane.svg" | grep -q "SVG" || fail "the scalable icon is not SVG"
  local pages="tolvane tolvane-formula tolvane-ga"
  for page in $pages; do
    local text
    text=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>"$work/man-warnings") ||
      fail "man cannot show $page(1)"
    [ ! -s "$work/man-warnings" ] || fail "man warns about $page(1): $(cat "$work/man-warnings")"
    grep -q "^NAME" <<<"$text" && grep -q "$page" <<<"$text" || fail "$page(1) has no NAME section"
    # Each page leads to the other commands.
    local see_also
    see_also=$(sed -n '/^SEE ALSO/,/^[A-Z]/p' <<<"$text")
    for other in $pages; do
      [ "$other" = "$page" ] || grep -q "$other(1)" <<<"$see_also" || fail "$page(1) has no $other(1) under SEE ALSO"
    done
  done
  check_licence "$root/usr/share/doc/tolvane/copyright"
  "$root/usr/bin/tolvane-formula" --at 2 <<<"x^2" | grep -q $'\t4$' || fail "the installed tolvane-formula does not work"
  # The installed tolvane-ga runs and draws without a display.
  local rows
  rows=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tolvane-ga" --generations 0 \
    --plot "$work/plot.png") || fail "the installed tolvane-ga failed"
  grep -q $'^1\t2\t' <<<"$rows" || fail "the installed tolvane-ga wrote no generation 2"
  file "$work/plot.png" | grep -q "PNG image data, 800 x 500," || fail "the installed tolvane-ga draws no picture"
}

check_package() {
  # The package as scripts/package.sh makes it from a clean build folder:
  # a file that the install rules install but the script does not build
  # fails here.
  TOLVANE_PACKAGE_BUILD=$work/build bash "$source_dir/scripts/package.sh" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "scripts/package.sh could not build the package"; }
  local debs=("$work"/build/package/tolvane_*.deb)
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
  check_licence "$root/usr/share/doc/tolvane/copyright"

  # The unpacked program, started on a virtual X server, shows its main
  # window; it is then ended.  The dynamic loader reports every file the
  # programs open (LD_DEBUG), among them Qt's plugins.
  mkdir "$work/loaded"
  export LD_DEBUG_OUTPUT=$work/loaded/run
  LD_DEBUG=files "$root/usr/bin/tolvane" --version | grep -qx "Tolvane [0-9.]*" ||
    fail "the unpacked program has no --version"
  TOLVANE_WINDOW_ROOT=$root timeout --kill-after=10 120 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" window "$build" || fail "the unpacked program showed no main window"
  # tolvane-ga's pictures, drawn on the headless platform.
  for picture in png svg; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LD_DEBUG=files "$root/usr/bin/tolvane-ga" --generations 0 \
      --plot "$work/plot.$picture" --output /dev/null || fail "the unpacked tolvane-ga drew no $picture picture"
  done
  unset LD_DEBUG_OUTPUT
  check_plugins "$depends"
}

# The package names in a Depends field, then those of the installed
# packages' Depends and Pre-Depends, and so on: what installing the package
# without its Recommends brings.  Of alternatives, the first, as apt takes
# it on a machine that has none of them.
depends_closure() {
  dpkg-query -W -f='${Package}\t${Depends}, ${Pre-Depends}\n' | awk -F'\t' -v start="$1" '
    function add(list,   n, i, c) {
      n = split(list, c, ",")
      for (i = 1; i <= n; i++) {
        sub(/\|.*/, "", c[i]); sub(/\(.*/, "", c[i]); sub(/:.*/, "", c[i]); gsub(/[ \t]/, "", c[i])
        if (c[i] != "" && !(c[i] in seen)) { seen[c[i]] = 1; queue[++tail] = c[i] }
      }
    }
    { deps[$1] = deps[$1] ", " $2 }
    END { add(start); for (head = 1; head <= tail; head++) add(deps[queue[head]]); for (p in seen) print p }'
}

# Every Qt plugin the packaged programs loaded (the window, --version and
# the pictures) comes from a package that Depends pulls in: dpkg-shlibdeps
# cannot see them, and a package that is only recommended may be missing.
check_plugins() {
  local closure plugins plugin owners owner ok
  closure=$(depends_closure "$1")
  plugins=$(cat "$work"/loaded/run.* | sed -n 's|^ *[0-9]*:[[:space:]]*file=\(/[^ ]*/qt6/plugins/[^ ]*\) \[[0-9]*\];  generating link map$|\1|p' | sort -u)
  for needed in platforms/libqxcb.so platforms/libqoffscreen.so; do
    grep -q "/$needed\$" <<<"$plugins" || fail "the packaged programs did not load $needed (seen: $plugins)"
  done
  for plugin in $plugins; do
    owners=$(dpkg-query -S "$(realpath "$plugin")" 2>/dev/null | grep -v '^diversion by ' | sed 's/: \/.*//; s/, /\n/g; s/:[a-z0-9]*$//mg') ||
      fail "no installed package ships the plugin $plugin"
    ok=
    for owner in $owners; do
      if grep -qx "$owner" <<<"$closure"; then ok=$owner; fi
    done
    [ -n "$ok" ] || fail "the plugin $plugin comes from $(paste -sd' ' <<<"$owners"), which Depends does not pull in"
    echo "plugin ${plugin##*/plugins/}: $ok"
  done
}

# Inside the virtual display: start the unpacked program, wait for the main
# window to be mapped.
check_window() {
  export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
  LD_DEBUG=files "$TOLVANE_WINDOW_ROOT/usr/bin/tolvane" >"$work/out.log" 2>&1 &
  pid=$!
  local status=0
  x11_window "Algoritmo Genético Simple" "$pid" >/dev/null || status=$?
  case $status in
    0) echo "main window shown" ;;
    2) cat "$work/out.log"; fail "the program ended before its window showed" ;;
    *) cat "$work/out.log"; fail "no main window within a minute" ;;
  esac
}

case "$mode" in
  install) check_install ;;
  package) check_package ;;
  window) check_window ;;
  *) fail "unknown mode" ;;
esac
echo "install_check $mode: passed"
