#!/bin/sh
# Checks the Debian package made from a build folder:
#   check_package.sh BUILD-FOLDER PACKAGE.deb
# its files are exactly what the install rules install, its metadata is sound, and
# blent-cli runs from a scratch root the package is unpacked into.
set -eu
build=$1
deb=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check_package: $*" >&2
    exit 1
}

# What the install rules install under the package's prefix.
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/staged" && find . -type f -o -type l) | sed 's|^\./|/|' | sort >"$work/rules"
# What the package holds.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/package"
if ! diff -u "$work/rules" "$work/package"; then
    fail "the package's files differ from the install rules"
fi
for f in /usr/bin/blent /usr/bin/blent-cli /usr/bin/trimbelo-sim /usr/bin/conduo \
    /usr/share/applications/blent.desktop /usr/share/mime/packages/blent.xml \
    /usr/share/metainfo/org.dravelle.Blent.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/blent.svg \
    /usr/share/icons/hicolor/48x48/apps/blent.png \
    /usr/share/blent/gm.ilf /usr/share/blent/gm.plf /usr/share/blent/gm.clf \
    /usr/share/blent/help/index.html /usr/share/blent/help/examples.html \
    /usr/share/blent/configuration.schema.json; do
    grep -qx "$f" "$work/package" || fail "the package lacks $f"
done
[ "$(grep -c '^/usr/share/blent/examples/.*\.VRZ$' "$work/package")" -ge 6 ] ||
    fail "the package holds fewer than six examples"

# Depends from the shared libraries (Qt, RtMidi, FluidSynth, the C++ runtime).
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6widgets6 librtmidi libstdc++6; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
appstreamcli validate --no-net "$work/staged/usr/share/metainfo/org.dravelle.Blent.metainfo.xml" \
    >/dev/null || fail "appstreamcli refuses the metainfo file"

# The programs from a scratch root: the examples are found beside the program.
dpkg -x "$deb" "$work/root"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cli="$work/root/usr/bin/blent-cli"
"$cli" --help | grep -q '^Usage: blent-cli' || fail "blent-cli --help"
example=$("$cli" examples | awk -F '\t' '$1 == "Drum Kit" { print $2 }')
[ "$example" = "$work/root/usr/share/blent/examples/drum-kit.VRZ" ] ||
    fail "blent-cli examples gives '$example'"
[ "$("$cli" check "$example")" = "OK" ] || fail "blent-cli check $example"
echo "package: OK ($(grep -c . "$work/package") files)"
