#!/usr/bin/env bash
# Draws the README's pictures of the days left for review, from a made-up clock's year
# (afd-gerar, two workers) with two of November's markings taken out: the AFD dialog
# warning of a marker typed for Monday to Friday (docs/afd-aviso.png), the card with the
# two days marked and one's tip (docs/cartao-revisar.png), and the espelho printing them
# (docs/espelho-revisar.png). Drives the real window under Xvfb with xdotool; needs
# xvfb, xdotool and imagemagick, and a build in build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
cmake --build "$build" --target quorrin quorrin-cli afd-gerar >/dev/null
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

"$build/tests/afd/afd-gerar" "$work/ponto.txt" 2 2026
# Worker 2 keeps three markings on Tuesday the 3rd and on Thursday the 5th.
sed -i '/^0000021073/d;/^0000021213/d' "$work/ponto.txt"

cli="$build/cli/quorrin-cli"
# The second worker the file lists; exit 3 says the card has days to review, as meant.
worker=$("$cli" afd "$work/ponto.txt" 2>/dev/null | sed -n 2p | cut -d';' -f1)
"$cli" afd "$work/ponto.txt" --trabalhador "$worker" --mes 2026-11 --saida "$work/cartao.xlsx" >/dev/null 2>&1 ||
  [ $? -eq 3 ]
"$cli" espelho "$work/cartao.xlsx" "$work/espelho.pdf" --salario 2200,00 \
  --empresa "Metalúrgica Exemplo S.A." --trabalhador "Trabalhador 2"
pdftoppm -r 100 -gray -png -singlefile "$work/espelho.pdf" "$top/docs/espelho-revisar"

export DISPLAY=:77 LANG=pt_BR.UTF-8 HOME=$work
Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1.5
"$build/app/quorrin" >/dev/null 2>&1 &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Quorrin" | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
sleep 0.5
xdotool key Down Down Return # Menu › Importar AFD…
sleep 1.5
xdotool type --delay 20 "$work/ponto.txt"
xdotool key Return
sleep 2
dialog=$(xdotool search --sync --onlyvisible --name "Importar AFD do rel" | head -1)
xdotool windowfocus --sync "$dialog"
sleep 1
# Worker 2, November, and the Saturday's marker typed for Monday to Friday.
xdotool key Down Return Up Return
sleep 0.3
xdotool type --delay 50 000005
sleep 1.2
import -window "$dialog" "$top/docs/afd-aviso.png"
xdotool key Home
xdotool type --delay 50 084800
sleep 1.2
xdotool key alt+i
sleep 1.5
xdotool windowfocus "$window"
xdotool mousemove $((X + 117)) $((Y + 49)) click 1
xdotool key Tab
xdotool mousemove $((X + 182)) $((Y + 217))
sleep 2.5
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$top/docs/cartao-revisar.png"
echo "Figuras gravadas em $top/docs"
