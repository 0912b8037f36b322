#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through CTest. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each phase prints its wall-clock seconds, so a slow phase shows in any log (docs/test-loop.md).
phase_start=$SECONDS
phase() {
  echo "test: $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

bash scripts/deps.sh
phase packages

BUILD=${MIRELO_TEST_BUILD:-build-test}
echo "test: configuring $BUILD (ASan + UBSan)"
# The benchmarks are configured but not built (MIRELO_BENCH_IN_ALL=OFF): no test runs them.
# Debug information is line tables only (-g1): enough for the sanitizers' stack traces, and
# about a tenth less compile time than full debug information.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRELO_SANITIZE=ON -DMIRELO_BENCH=ON \
  -DMIRELO_BENCH_IN_ALL=OFF -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
phase configure
echo "test: building"
cmake --build "$BUILD" -j "$(nproc)"
phase build
echo "test: running"
rm -rf "$BUILD/test-home"
mkdir -p "$BUILD/test-home/config" "$BUILD/test-home/data" "$BUILD/test-home/ports"
cd "$BUILD"
# Tests labelled pty talk to a peer over a real pty, with threads against the clock: on a loaded
# machine one of them may be rerun once before it counts as failed. Every other test runs once.
# A pty test spends most of its time waiting on the line's own timings (wake-up bursts, speed
# changes, quiet gaps), not on a core, and each has its own peer on its own pty: six of them a
# core keep the cores busy without crowding them (at most 32 at once).
cores=$(nproc)
pty_jobs=$((cores * 6))
[ "$pty_jobs" -le 32 ] || pty_jobs=32
status=0
ctest --output-on-failure -j "$cores" --timeout 300 -LE pty || status=1
ctest --output-on-failure -j "$pty_jobs" --timeout 300 -L pty --repeat until-pass:2 || status=1
phase tests
exit $status
