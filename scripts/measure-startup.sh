#!/usr/bin/env bash
# Measures the program's start up to its window's first paint (target: under 200 ms).
# QUORRIN_EXIT_WHEN_SHOWN makes quorrin end right after that paint, so each run's
# wall-clock time is the start-up time. Without a display the offscreen platform is used.
#   scripts/measure-startup.sh [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target quorrin >/dev/null
bin=$top/build/app/quorrin

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
export QUORRIN_EXIT_WHEN_SHOWN=1
echo "Plataforma: ${QT_QPA_PLATFORM:-padrão}; $runs execuções"

if command -v hyperfine >/dev/null 2>&1; then
  exec hyperfine --warmup 3 --runs "$runs" --style basic "$bin"
fi

"$bin" >/dev/null 2>&1   # warm the file cache
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$bin" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk '
  { t[NR] = $1; sum += $1 }
  END {
    median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "Início até a janela pintada: mediana %.1f ms, média %.1f ms, mínimo %.1f ms, máximo %.1f ms\n",
           median / 1000, sum / NR / 1000, t[1] / 1000, t[NR] / 1000
  }'
