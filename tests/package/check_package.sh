#!/bin/sh
# Checks the Debian package made from a build folder:
#   check_package.sh BUILD-FOLDER PACKAGE.deb
# its files are exactly what the install rules install, lintian, appstreamcli and
# desktop-file-validate accept it, its manual pages render, and it installs into a clean
# dpkg root, where the programs answer, and is removed from it without a trace.
set -eu
build=$1
deb=$2
here=$(cd "$(dirname "$0")" && pwd)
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
    /usr/share/doc/blent/copyright /usr/share/doc/blent/changelog.gz \
    /usr/share/doc/blent/help/index.html /usr/share/doc/blent/help/examples.html \
    /usr/share/man/man1/blent.1.gz /usr/share/man/man1/blent-cli.1.gz \
    /usr/share/man/man1/trimbelo-sim.1.gz /usr/share/man/man1/conduo.1.gz \
    /usr/share/bash-completion/completions/blent-cli \
    /usr/share/zsh/vendor-completions/_blent-cli \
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

# lintian: no error or warning. A release build (the package users get) leaves no note
# at all, pedantic and informational ones included, but those its overrides explain;
# other builds are not hardened, so their notes of that kind are only shown.
lintian --fail-on error,warning --pedantic -I -E "$deb" >"$work/lintian" 2>&1 || {
    cat "$work/lintian" >&2
    fail "lintian refuses the package"
}
# An override that this build's code does not need is no note about the package.
grep -v -e 'running with root privileges' -e '^N: ' -e ' unused-override ' "$work/lintian" \
    >"$work/notes" || true
if grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
    [ ! -s "$work/notes" ] || { cat "$work/notes" >&2; fail "lintian notes without an override"; }
else
    cat "$work/notes"
fi
appstreamcli validate --no-net --pedantic \
    "$work/staged/usr/share/metainfo/org.dravelle.Blent.metainfo.xml" >"$work/appstream" 2>&1 ||
    { cat "$work/appstream" >&2; fail "appstreamcli refuses the metainfo file"; }
desktop-file-validate "$work/staged/usr/share/applications/blent.desktop" ||
    fail "desktop-file-validate refuses the desktop entry"
for page in blent blent-cli trimbelo-sim conduo; do
    MANWIDTH=80 man --warnings -P cat -l "$work/staged/usr/share/man/man1/$page.1.gz" \
        >"$work/man.txt" 2>"$work/man.err" || fail "man cannot render $page.1"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man warns about $page.1"; }
    grep -q '^NAME' "$work/man.txt" && grep -q "^ *$page - " "$work/man.txt" ||
        fail "$page.1 has no NAME line"
    cp "$work/man.txt" "$work/$page.txt"
done

# Installed into a clean dpkg root (its libraries are the host's), and removed again.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
(cd "$root" && find . | sort) >"$work/before"
dpkg_root() {
    dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-depends "$@" \
        >"$work/dpkg.out" 2>&1 || { cat "$work/dpkg.out" >&2; fail "dpkg $*"; }
}
dpkg_root --install "$deb"

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cli="$root/usr/bin/blent-cli"
example=$("$cli" examples | awk -F '\t' '$1 == "Drum Kit" { print $2 }')
[ "$example" = "$root/usr/share/blent/examples/drum-kit.VRZ" ] ||
    fail "blent-cli examples gives '$example'"
[ "$("$cli" check "$example")" = "OK" ] || fail "blent-cli check $example"

# --help and --version at once, without a display (Blent and Conduo would need one as
# soon as their window system starts); the command-line tools refuse an unknown option.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for program in blent blent-cli trimbelo-sim conduo; do
    for option in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            timeout 10 "$root/usr/bin/$program" "$option" >"$work/out" 2>"$work/err" ||
            { cat "$work/err" >&2; fail "$program $option fails"; }
        [ ! -s "$work/err" ] || { cat "$work/err" >&2; fail "$program $option writes on stderr"; }
    done
    timeout 10 "$root/usr/bin/$program" --help | grep -q "^Usage: $program" ||
        fail "$program --help gives no usage line"
    timeout 10 "$root/usr/bin/$program" --version >"$work/out"
    [ "$(head -n 1 "$work/out")" = "$program $version" ] || fail "$program --version: $(head -n 1 "$work/out")"
    grep -q 'GPLv3+' "$work/out" || fail "$program --version names no licence"
done
for program in blent-cli trimbelo-sim; do
    status=0
    timeout 10 "$root/usr/bin/$program" --no-such-option >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && grep -q -- '--no-such-option' "$work/err" ||
        fail "$program --no-such-option: exit $status, stderr '$(head -n 1 "$work/err")'"
done
"$here/check_completion.sh" "$root/usr/share/bash-completion/completions/blent-cli" "$cli"
# The manual holds every command that --help lists, with its summary and its options.
"$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p' >"$work/commands"
[ -s "$work/commands" ] || fail "blent-cli --help lists no command"
while read -r command; do
    summary=$("$cli" "$command" --help | sed -n 3p)
    tr -s ' \n' ' ' <"$work/blent-cli.txt" | grep -qF "$summary" &&
        grep -q "^   $command\$" "$work/blent-cli.txt" ||
        fail "man blent-cli lacks $command or its summary '$summary'"
    for option in $("$cli" "$command" --help | sed -n '/^Options:/,/^$/s/^  \(--[a-z-]*\).*/\1/p'); do
        grep -q -- "^ *$option" "$work/blent-cli.txt" || fail "man blent-cli lacks $command $option"
    done
done <"$work/commands"

dpkg_root --purge blent
(cd "$root" && find . | sort) >"$work/after"
# dpkg's own locks and journal stay; nothing of the package does.
diff "$work/before" "$work/after" | sed -n 's/^> //p' |
    grep -v -E '^\./var/lib/dpkg/(lock.*|status-old|triggers.*|info/format)$' >"$work/left" || true
[ ! -s "$work/left" ] || { cat "$work/left" >&2; fail "removing the package leaves files"; }
echo "package: OK ($(grep -c . "$work/package") files)"
