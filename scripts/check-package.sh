#!/bin/sh
# Checks the Debian package that `make package` wrote into the build folder: lintian
# (no error), the desktop entry, the AppStream metadata and the MIME type, then runs the
# installed-program tests on the package unpacked into a scratch root.
set -eu
build="${1:-build}"
# The newest package: every commit gives the next one a version of its own.
deb=$(ls -t "$build"/vrk1_*_amd64.deb | head -1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "lintian $deb"
lintian --fail-on error "$deb"

dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
mkdir -p "$root/mime-check/packages"
cp "$root"/usr/share/mime/packages/*.xml "$root/mime-check/packages/"
update-mime-database "$root/mime-check" > /dev/null
grep -q 'application/x-vrk1-project' "$root/mime-check/globs2"

cd "$build"
VRK1_INSTALLED_ROOT="$root" QT_QPA_PLATFORM=offscreen \
  ctest -R 'InstalledProgram\.' --output-on-failure --no-tests=error
