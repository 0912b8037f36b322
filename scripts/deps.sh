#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev
  libqcustomplot-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libshp-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql
  dbus-daemon
  python3-xlrd poppler-utils
  fonts-liberation fonts-dejavu-core fonts-comic-neue
  xvfb xauth
  locales clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream shared-mime-info groff-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
