#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# program, then the core again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a short run of each fuzzer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
jobs=$(nproc)
# Warnings stop the build where QUORRIN_WERROR=ON (CI sets it).
werror=${QUORRIN_WERROR:-OFF}

echo "== Programa completo"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORRIN_WERROR="$werror"
cmake --build "$top/build"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

echo "== Núcleo com AddressSanitizer e UndefinedBehaviorSanitizer"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORRIN_WERROR="$werror" \
  -DQUORRIN_SANITIZE=ON -DQUORRIN_BUILD_GUI=OFF -DQUORRIN_BUILD_BENCH=OFF
cmake --build "$top/build-asan"
ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"

if [ -x "$top/scripts/fuzz.sh" ]; then
  echo "== Fuzzers"
  "$top/scripts/fuzz.sh" "${FUZZ_SECONDS:-20}"
fi
