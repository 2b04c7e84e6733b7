#!/usr/bin/env bash
# Writes the espelho de ponto of the November card of the fixtures, with a made-up
# company and worker, and renders it at 100 dpi (print size on a screen) into a PNG
# for the README (docs/espelho.png unless another file is named). No display needed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/docs/espelho.png}
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target quorrin-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$top/build/cli/quorrin-cli" espelho "$top/tests/spreadsheet/fixtures/cartao-novembro-openpyxl.xlsx" "$work/espelho.pdf" \
  --empresa "Padaria Pão Quente Ltda" --cnpj 12.345.678/0001-90 \
  --trabalhador "Maria da Silva Souza" --cpf 123.456.789-09 \
  --competencia 2026-11 --feriados 10 --salario 2200,00
pdftoppm -r 100 -png -singlefile "$work/espelho.pdf" "$work/espelho"
mkdir -p "$(dirname "$out")"
cp "$work/espelho.png" "$out"
echo "Espelho gravado em $out"
