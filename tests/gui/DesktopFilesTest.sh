#!/bin/sh
# The desktop entry and the MIME type: the shared-mime-info database built from our
# package file knows .VRZ and .vrz files, and the desktop entry opens that type.
set -eu
resources=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$resources/desktop/blent-mime.xml" "$work/mime/packages/blent.xml"
update-mime-database "$work/mime" 2>/dev/null
grep -q '^50:application/x-trimbelo-configuration:\*\.vrz$' "$work/mime/globs2"
grep -q 'application/x-trimbelo-configuration' "$work/mime/magic"
grep -q '^MimeType=application/x-trimbelo-configuration;$' "$resources/desktop/blent.desktop"
grep -q '^Exec=blent %f$' "$resources/desktop/blent.desktop"
grep -q '^Icon=blent$' "$resources/desktop/blent.desktop"
echo "desktop files: OK"
