#!/usr/bin/env bash
# quorrin-cli espelho as a user runs it on a machine without a display: the page is
# written, read back by pdftotext, and a refused card leaves no file and exit code 1.
set -euo pipefail
cli=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

"$cli" espelho "$fixtures/cartao-novembro-libreoffice.ods" "$work/espelho.pdf" \
  --trabalhador "Maria da Silva" --competencia 2026-11 2>"$work/err"
[ ! -s "$work/err" ] || { echo "saída de erros inesperada:"; cat "$work/err"; exit 1; }
text=$(pdftotext -layout "$work/espelho.pdf" - | tr -s ' ')
for expected in "Maria da Silva" "11/2026" "02/11/2026 seg 22:20:00 02:00:00" "30/11/2026 seg" "185:56:11"; do
  grep -qF "$expected" <<<"$text" || { echo "falta no espelho: $expected"; exit 1; }
done

status=0
"$cli" espelho "$fixtures/invalido-texto-d10.xlsx" "$work/recusado.pdf" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || { echo "código de saída $status para um cartão recusado"; exit 1; }
grep -q "Leiaute inválido" "$work/err" || { echo "mensagem da recusa ausente"; cat "$work/err"; exit 1; }
[ ! -e "$work/recusado.pdf" ] || { echo "um cartão recusado deixou um PDF"; exit 1; }

status=0
"$cli" espelho "$fixtures/cartao-novembro-libreoffice.ods" "$work/sem-pasta/espelho.pdf" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || { echo "código de saída $status para uma pasta inexistente"; exit 1; }
grep -q "Não foi possível gravar \"$work/sem-pasta/espelho.pdf\": arquivo ou pasta inexistente." "$work/err" ||
  { echo "mensagem de gravação ausente"; cat "$work/err"; exit 1; }
# The card named as the PDF too, however named, is left as it was.
cp "$fixtures/cartao-novembro-libreoffice.ods" "$work/cartao.ods"
ln -s cartao.ods "$work/atalho.pdf"
for output in "$work/cartao.ods" "$work/atalho.pdf"; do
  status=0
  "$cli" espelho "$work/cartao.ods" "$output" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || { echo "código de saída $status para a saída $output, o próprio cartão"; exit 1; }
  grep -qF "Não foi possível gravar \"$output\": é o próprio arquivo lido, \"$work/cartao.ods\"." "$work/err" ||
    { echo "mensagem da saída que é o cartão ausente"; cat "$work/err"; exit 1; }
  cmp -s "$work/cartao.ods" "$fixtures/cartao-novembro-libreoffice.ods" || { echo "o cartão foi alterado"; exit 1; }
done
echo "espelho sem tela ok"
