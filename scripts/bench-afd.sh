#!/usr/bin/env bash
# Times the AFD commands of quorrin-cli on a busy clock's year: 800 workers marking
# four times a day, Monday to Saturday, both layouts (about 1 000 000 markings,
# 44 MB), against `wc -l` on the same file. The year is written three ways, as clocks
# write it: identifiers padded with zeros, CPFs left-aligned with a blank after them,
# and CRCs in MODBUS. Whole processes, the median of RUNS runs (11 by default; 3 for
# the monthly close, on the first file only), and the peak memory of each command.
# Not part of the tests: run it on a quiet machine, with both processors free (a large
# file is read in two parts at once), after a build in build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
runs=${RUNS:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target quorrin-cli afd-gerar >/dev/null
cli="$build/cli/quorrin-cli"

# Median wall time in milliseconds of `runs` runs of the command.
median_ms() {
  local count=$1
  shift
  local times=()
  "$@" >/dev/null 2>&1 # warm the page cache
  for _ in $(seq "$count"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {printf "%.1f", t[int((NR + 1) / 2)] / 1000}'
}

peak_mib() {
  /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1
  awk '{printf "%.1f", $1 / 1024}' "$work/peak"
}

echo "Carga: $(uptime | sed 's/.*load average: //'); $(nproc) núcleos"
printf '%-44s %10s %8s %10s\n' comando "mediana ms" "x wc -l" "pico MiB"
goal=atingida
for style in zeros esquerda modbus; do
  afd="$work/ponto-$style.txt"
  "$build/tests/afd/afd-gerar" "$afd" 800 2026 "$style"
  # A worker of the 671 layout, in the second half of the list.
  worker=$("$cli" afd "$afd" 2>/dev/null | sed -n 600p | cut -d';' -f1)
  wc_ms=$(median_ms "$runs" wc -l "$afd")
  echo "-- $style: $(stat -c %s "$afd") bytes, $(wc -l <"$afd") linhas"
  printf '%-44s %10s %8s %10s\n' "wc -l" "$wc_ms" 1.00 "$(peak_mib wc -l "$afd")"
  names=(list card)
  [ "$style" = zeros ] && names+=(close)
  for name in "${names[@]}"; do
    case $name in
      list) label="afd ARQUIVO (lista)" cmd=("$cli" afd "$afd") count=$runs ;;
      card) label="afd --trabalhador --mes (cartão)" cmd=("$cli" afd "$afd" --trabalhador "$worker" --mes 2026-11)
        count=$runs ;;
      close) label="afd --todos (800 cartões)"
        cmd=("$cli" afd "$afd" --mes 2026-11 --todos --pasta "$work/cartoes") count=3 ;;
    esac
    ms=$(median_ms "$count" "${cmd[@]}")
    ratio=$(awk -v a="$ms" -v b="$wc_ms" 'BEGIN {printf "%.2f", a / b}')
    peak=$(peak_mib "${cmd[@]}")
    printf '%-44s %10s %8s %10s\n' "$label" "$ms" "$ratio" "$peak"
    # The list and one card: at most 3 times wc -l, under 32 MiB.
    if [ "$name" != close ] && awk -v r="$ratio" -v p="$peak" 'BEGIN {exit !(r > 3 || p >= 32)}'; then
      goal="não atingida"
    fi
  done
done
echo "Meta (lista e cartão em até 3x o tempo de wc -l, pico abaixo de 32 MiB, nas três formas): $goal"
