#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# program, then the whole program again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each fuzzer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
# The export is also tried under the operator's Brazilian locale, where the C library
# writes numbers with a comma.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf-\?8'; then
  echo "Gerando o locale pt_BR.UTF-8"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i pt_BR -c -f UTF-8 pt_BR.UTF-8
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
jobs=$(nproc)
# Warnings stop the build where QUORRIN_WERROR=ON (CI sets it).
werror=${QUORRIN_WERROR:-OFF}

echo "== Programa completo"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORRIN_WERROR="$werror"
cmake --build "$top/build"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

echo "== Programa com AddressSanitizer e UndefinedBehaviorSanitizer"
# The window's tests too; the leaks Qt and fontconfig leave at exit are suppressed by
# tests/app/lsan.supp, which their tests name themselves.
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORRIN_WERROR="$werror" \
  -DQUORRIN_SANITIZE=ON -DQUORRIN_BUILD_GUI=ON -DQUORRIN_BUILD_BENCH=OFF
cmake --build "$top/build-asan"
ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"

if [ -x "$top/scripts/fuzz.sh" ]; then
  echo "== Fuzzers"
  "$top/scripts/fuzz.sh" "${FUZZ_SECONDS:-20}"
fi
