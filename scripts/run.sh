#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the program with a
# simulated logger attached (when the simulator is built).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

BUILD=${MIRELO_RUN_BUILD:-build}
echo "run: configuring $BUILD (release)"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRELO_TESTS=OFF -DMIRELO_BENCH=OFF
echo "run: building"
cmake --build "$BUILD" -j "$(nproc)"

BIN="$BUILD/bin"
if [ -x "$BIN/mirelo-simulador" ]; then
  echo "run: starting the logger simulator"
  "$BIN/mirelo-simulador" --demo &
  SIM=$!
  trap 'kill $SIM 2>/dev/null || true' EXIT
  sleep 1
fi
echo "run: starting Mirelo II"
"$BIN/Mirelo_II" "$@"
