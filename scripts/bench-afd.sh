#!/usr/bin/env bash
# Times the AFD commands of quorrin-cli on a busy clock's year: 800 workers marking
# four times a day, Monday to Saturday, both layouts (about 1 000 000 markings,
# 44 MB), against `wc -l` on the same file. Whole processes, the median of RUNS runs
# (11 by default; 3 for the monthly close), and the peak memory of each command.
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
afd="$work/ponto.txt"
"$build/tests/afd/afd-gerar" "$afd" 800 2026
# A worker of the 671 layout, in the second half of the list.
worker=$("$cli" afd "$afd" | sed -n 600p | cut -d';' -f1)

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

wc_ms=$(median_ms "$runs" wc -l "$afd")
list=("$cli" afd "$afd")
card=("$cli" afd "$afd" --trabalhador "$worker" --mes 2026-11)
close=("$cli" afd "$afd" --mes 2026-11 --todos --pasta "$work/cartoes")
list_ms=$(median_ms "$runs" "${list[@]}")
card_ms=$(median_ms "$runs" "${card[@]}")
close_ms=$(median_ms 3 "${close[@]}")

echo "Arquivo: $(stat -c %s "$afd") bytes, $(wc -l <"$afd") linhas; $(nproc) núcleos"
printf '%-40s %10s %8s %10s\n' comando "mediana ms" "x wc -l" "pico MiB"
printf '%-40s %10s %8s %10s\n' "wc -l" "$wc_ms" 1.00 "$(peak_mib wc -l "$afd")"
goal=atingida
for name in list card close; do
  case $name in
    list) label="afd ARQUIVO (lista)" ms=$list_ms cmd=("${list[@]}") ;;
    card) label="afd --trabalhador --mes (cartão)" ms=$card_ms cmd=("${card[@]}") ;;
    close) label="afd --todos (800 cartões)" ms=$close_ms cmd=("${close[@]}") ;;
  esac
  ratio=$(awk -v a="$ms" -v b="$wc_ms" 'BEGIN {printf "%.2f", a / b}')
  peak=$(peak_mib "${cmd[@]}")
  printf '%-40s %10s %8s %10s\n' "$label" "$ms" "$ratio" "$peak"
  # The list and one card: at most 3 times wc -l, under 32 MiB.
  if [ "$name" != close ] && awk -v r="$ratio" -v p="$peak" 'BEGIN {exit !(r > 3 || p >= 32)}'; then
    goal="não atingida"
  fi
done
echo "Meta (lista e cartão em até 3x o tempo de wc -l, pico abaixo de 32 MiB): $goal"
