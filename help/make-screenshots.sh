#!/usr/bin/env bash
# Takes the help pages' pictures from the real program under Xvfb, so they can be made again
# after the windows change. Usage: bash help/make-screenshots.sh [BUILD_FOLDER] (default build-test,
# a build with the tests, where the capture program lives).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-test}
cmake --build "$BUILD" --target captura_tela
CAPTURA=$(find "$BUILD" -name captura_tela -type f -perm -u+x | head -n 1)
# A settings file of its own, so the user's language and port are not used.
CASA=$(mktemp -d)
trap 'rm -rf "$CASA"' EXIT
# One picture per language of the pages: each page shows its own language's windows.
for par in "pt 0" "en 1"; do
  set -- $par
  mkdir -p "help/images/$1"
  printf '[GERAL]\r\nIDIOMA=%s\r\n' "$2" > "$CASA/MIRELO_II.INI"
  MIRELO_II_INI="$CASA/MIRELO_II.INI" MIRELO_PORTS_DIR="$CASA/ports" XDG_CONFIG_HOME="$CASA" \
    XDG_DATA_HOME="$CASA" ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s "-screen 0 1280x900x24" "$CAPTURA" "help/images/$1/main-window.png"
  echo "help/images/$1/main-window.png written"
done
