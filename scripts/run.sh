#!/usr/bin/env bash
# Installs what is missing, builds Quorrin and starts the window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build"
exec "$top/build/app/quorrin" "$@"
