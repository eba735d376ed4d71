#!/bin/sh
# Installs every Debian package the project needs to build, run and test.
# Running it again installs only what is missing; works as root or through sudo.
set -eu

PACKAGES="
cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config make
qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
libgtest-dev googletest libgmock-dev libbenchmark-dev
fonts-liberation2 fonts-nanum fonts-urw-base35 fonts-dejavu-core fontconfig xvfb xauth hp2xx
xdotool x11-apps imagemagick
python3 python3-dbfread python3-dbf gdal-bin libdbd-xbase-perl python3-ezdxf python3-matplotlib pgdbf
chromium poppler-utils libreoffice-calc-nogui librsvg2-bin qpdf
libocct-data-exchange-dev libocct-foundation-dev libocct-modeling-data-dev libtbb-dev
dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils acl passwd
calculix-ccx freecad-python3 libxml2-utils python3-yaml
"

missing=""
for p in $PACKAGES; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi
echo "installing:$missing"
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
