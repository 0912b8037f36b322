#!/usr/bin/env bash
# Renders the program's icon at the usual hicolor sizes from the SVG beside this script.
# Needs rsvg-convert (Debian package librsvg2-bin); the PNGs are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" org.mirelo.MireloII.svg -o "${size}.png"
done
