#!/usr/bin/env bash
# scripts/package.sh --help prints its usage and builds nothing; an
# argument it does not know is refused with the usage.  The programs a
# build would run are stand-ins that leave a mark, so that a script that
# builds anyway fails at once instead of building.
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for program in cmake cpack ninja apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/ran"\nexit 1\n' "$program" "$work" >"$work/bin/$program"
  chmod +x "$work/bin/$program"
done
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { PATH="$work/bin:$PATH" TOLVANE_PACKAGE_BUILD="$work/build" bash "$source_dir/scripts/package.sh" "$@"; }

for option in --help -h; do
  out=$(run "$option" 2>"$work/err"); status=$?
  [ "$status" -eq 0 ] || fail "package.sh $option ended with $status: $(cat "$work/err")"
  grep -q "^  package.sh --help" <<<"$out" || fail "package.sh $option printed no usage: $out"
  grep -q "Debian package" <<<"$out" || fail "package.sh $option does not say what it builds: $out"
  [ ! -e "$work/ran" ] || fail "package.sh $option ran $(cat "$work/ran")"
  [ ! -e "$work/build" ] || fail "package.sh $option made $work/build"
done
run --bogus >"$work/out" 2>"$work/err"; status=$?
[ "$status" -eq 2 ] || fail "package.sh --bogus ended with $status"
grep -q "usage: .*package.sh \[--help\]" "$work/err" || fail "package.sh --bogus: $(cat "$work/err")"
[ ! -e "$work/ran" ] || fail "package.sh --bogus ran $(cat "$work/ran")"
echo "package.sh answers --help"
