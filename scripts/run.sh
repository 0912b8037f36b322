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
PORTA=()
if [ -x "$BIN/mirelo-simulador" ]; then
  echo "run: starting the logger simulator"
  SAIDA_SIM=$(mktemp)
  "$BIN/mirelo-simulador" --demo >"$SAIDA_SIM" &
  SIM=$!
  trap 'kill $SIM 2>/dev/null || true; rm -f "$SAIDA_SIM"' EXIT
  # The simulator prints the port it published; the program opens that port at start.
  for _ in $(seq 50); do
    grep -q '^link: ' "$SAIDA_SIM" && break
    sleep 0.1
  done
  LINK=$(sed -n 's/^link: //p' "$SAIDA_SIM" | head -n 1)
  [ -z "$LINK" ] && LINK=$(sed -n 's/^device: //p' "$SAIDA_SIM" | head -n 1)
  if [ -n "$LINK" ]; then
    echo "run: simulated logger on $LINK"
    PORTA=(--porta "$LINK")
  fi
fi
echo "run: starting Mirelo II"
"$BIN/Mirelo_II" "${PORTA[@]}" "$@"
