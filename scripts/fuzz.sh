#!/usr/bin/env bash
# Builds every libFuzzer target with clang (-fsanitize=fuzzer,address,undefined) in a build
# folder of its own and runs each for SECONDS seconds, one after the other. New inputs go to
# BUILD/corpus-NAME, crashes to BUILD/crashes/; the seeds are read from tests/fuzz/corpus/NAME
# (and the sample files). With MIRELO_FUZZ_KEEP=1 the new inputs that reach code the kept ones
# do not are merged into tests/fuzz/corpus/NAME, where the ordinary tests replay them; a crash
# found is kept there by hand once it is mended. Exits non-zero when a target fails to build or
# finds a crash.
#   bash scripts/fuzz.sh 60
#   MIRELO_FUZZ_KEEP=1 bash scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."

segundos=${1:?usage: scripts/fuzz.sh SECONDS}
BUILD=${MIRELO_FUZZ_BUILD:-build-fuzz}
JOBS=${MIRELO_FUZZ_JOBS:-4}

# target  seed folders (the first is the corpus the replay tests read)
alvos=(
  "coleta tests/fuzz/corpus/coleta tests/acquisition/data"
  "enlace tests/fuzz/corpus/enlace"
  "juncao tests/fuzz/corpus/juncao tests/junction/data"
  "importacao tests/fuzz/corpus/importacao tests/acquisition/data"
  "modelo_nome tests/fuzz/corpus/modelo_nome"
  "endereco tests/fuzz/corpus/endereco"
  "ini tests/fuzz/corpus/ini"
)

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRELO_SANITIZE=ON \
  -DMIRELO_FUZZ=ON -DMIRELO_BENCH=OFF >/dev/null
nomes=()
for a in "${alvos[@]}"; do
  read -r nome _ <<<"$a"
  nomes+=("fuzz_$nome")
done
cmake --build "$BUILD" -j "$JOBS" --target "${nomes[@]}"

mkdir -p "$BUILD/crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
falhas=()
for a in "${alvos[@]}"; do
  read -r nome sementes <<<"$a"
  corpus="$BUILD/corpus-$nome"
  mkdir -p "$corpus"
  pastas=()
  for s in $sementes; do
    [[ -d $s ]] && pastas+=("$s")
  done
  echo "fuzz: $nome for $segundos s"
  if "$BUILD/bin/fuzz_$nome" -max_total_time="$segundos" -print_final_stats=1 -timeout=25 \
    -artifact_prefix="$BUILD/crashes/$nome-" "$corpus" "${pastas[@]}" >"$BUILD/fuzz-$nome.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$BUILD/fuzz-$nome.log" | tail -2 | sed "s/^/fuzz: $nome: /"
  else
    echo "fuzz: $nome FAILED (see $BUILD/fuzz-$nome.log and $BUILD/crashes/)"
    tail -30 "$BUILD/fuzz-$nome.log"
    falhas+=("$nome")
  fi
done
if [[ ${MIRELO_FUZZ_KEEP:-0} == 1 && ${#falhas[@]} -eq 0 ]]; then
  for a in "${alvos[@]}"; do
    read -r nome guardado _ <<<"$a"
    mkdir -p "$guardado"
    antes=$(ls "$guardado" | wc -l)
    "$BUILD/bin/fuzz_$nome" -merge=1 "$guardado" "$BUILD/corpus-$nome" >"$BUILD/merge-$nome.log" 2>&1
    echo "fuzz: $nome: kept $(($(ls "$guardado" | wc -l) - antes)) new inputs in $guardado"
  done
fi
if ((${#falhas[@]})); then
  echo "fuzz: crashes in: ${falhas[*]}"
  exit 1
fi
echo "fuzz: no crash in ${#alvos[@]} targets"
