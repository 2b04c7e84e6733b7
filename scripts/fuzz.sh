#!/usr/bin/env bash
# Builds the fuzzers with clang (in build-fuzz) and runs each for the given number of
# seconds: the workbook readers from the card fixtures, the AFD from fuzz/seeds/afd,
# the clock arithmetic from its seed texts. A crash stops the script; its input is
# left in build-fuzz/artifacts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$top/build-fuzz"
fixtures="$top/tests/spreadsheet/fixtures"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORRIN_FUZZ=ON -DQUORRIN_BUILD_GUI=OFF -DQUORRIN_BUILD_TESTS=OFF -DQUORRIN_BUILD_BENCH=OFF
cmake --build "$build" --target fuzz_xlsx fuzz_ods fuzz_xls fuzz_afd fuzz_clock

mkdir -p "$build/artifacts"
for reader in xlsx ods xls afd; do
  corpus="$build/corpus/$reader"
  mkdir -p "$corpus"
  if [ "$reader" = afd ]; then
    cp "$top"/fuzz/seeds/afd/* "$corpus"/
  else
    cp "$fixtures"/*."$reader" "$corpus"/
  fi
  # Packages stored without compression let the mutations reach the XML itself.
  if [ "$reader" != xls ] && [ "$reader" != afd ] && [ -x /usr/bin/python3 ]; then
    for f in "$fixtures"/*."$reader"; do
      /usr/bin/python3 - "$f" "$corpus/stored-$(basename "$f")" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_STORED) as target:
    for item in source.infolist():
        target.writestr(item.filename, source.read(item.filename))
PY
    done
  fi
  seeds=("$corpus")
  # Small workbooks that reach what the card fixtures do not (other sheets, chart
  # sheets, formulas without results, Excel 5/95 code pages, passwords).
  [ -d "$top/fuzz/seeds/$reader" ] && cp "$top/fuzz/seeds/$reader"/* "$corpus"/
  [ -d "$top/fuzz/regressions/$reader" ] && seeds+=("$top/fuzz/regressions/$reader")
  echo "== fuzz_$reader: $seconds s"
  "$build/fuzz/fuzz_$reader" "${seeds[@]}" -dict="$top/fuzz/$reader.dict" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$reader-"
done

# The clock arithmetic, the day's calculation and the month totals, on texts one a line.
seeds=("$top/fuzz/corpus/clock" "$top/fuzz/regressions/clock")
mkdir -p "$build/corpus/clock"
echo "== fuzz_clock: $seconds s"
"$build/fuzz/fuzz_clock" "$build/corpus/clock" "${seeds[@]}" -dict="$top/fuzz/clock.dict" -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/clock-"
