#!/usr/bin/env bash
# Renders the window, as the operator first sees it, into a PNG without a display
# (docs/janela.png unless another file is named), for the README.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/docs/janela.png}
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target quorrin-screenshot
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$top/build/app/screenshot/quorrin-screenshot" "$out"
echo "Janela gravada em $out"
