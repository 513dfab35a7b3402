#!/bin/sh
# Makes the Debian package of a build folder in a scratch folder and checks it:
#   make_and_check_package.sh BUILD-FOLDER [CPACK]
set -eu
build=$1
cpack=${2:-cpack}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
"$here/check_package.sh" "$build" "$work"/blent_*.deb
