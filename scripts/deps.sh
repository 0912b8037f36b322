#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl1-mesa-dev
  libqcustomplot-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libshp-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql libsqlite3-dev libpq-dev libpam0g-dev
  dbus-daemon
  python3-xlrd poppler-utils libreoffice-calc-nogui libreoffice-base-drivers
  fonts-liberation fonts-dejavu-core fonts-comic-neue
  xvfb xauth
  locales clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream shared-mime-info groff-base lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#PACKAGES[@]} packages present"
else
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales users have, which the locale tests run the programs under for real: a locale that
# is not installed makes the C library fall back to C without a word. Only the missing ones are
# compiled (a few seconds each).
LOCALES=(pt_BR en_US es_ES fr_FR hu_HU de_DE)
present=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
for l in "${LOCALES[@]}"; do
  nome=$(echo "$l.utf8" | tr '[:upper:]' '[:lower:]')
  if ! grep -qx "$nome" <<<"$present"; then
    echo "deps: making the locale $l.UTF-8"
    $SUDO localedef -i "$l" -f UTF-8 "$l.UTF-8"
  fi
done
