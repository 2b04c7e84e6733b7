#!/usr/bin/env bash
# Builds the fuzzers with clang (in build-fuzz) and runs each for the given number of
# seconds, one per processor at a time: the workbook readers from the card fixtures,
# the AFD from fuzz/seeds/afd, the clock arithmetic from its seed texts. A crash fails
# the script; its input is left in build-fuzz/artifacts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$top/build-fuzz"
fixtures="$top/tests/spreadsheet/fixtures"

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORRIN_FUZZ=ON -DQUORRIN_BUILD_GUI=OFF -DQUORRIN_BUILD_TESTS=OFF -DQUORRIN_BUILD_BENCH=OFF
cmake --build "$build" --target fuzz_xlsx fuzz_ods fuzz_xls fuzz_afd fuzz_clock

mkdir -p "$build/artifacts" "$build/logs"
# The fuzzers are independent: one per processor at a time, each for its whole time,
# its output kept in build-fuzz/logs and shown once all have run.
slots=$(nproc)
fuzz() { # the fuzzer's name, then its arguments
  local name=$1
  shift
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n || true; done
  echo "== fuzz_$name: $seconds s"
  rm -f "$build/logs/$name.status"
  ( status=0
    "$build/fuzz/fuzz_$name" "$@" > "$build/logs/$name.log" 2>&1 || status=$?
    echo "$status" > "$build/logs/$name.status" ) &
}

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
  fuzz "$reader" "${seeds[@]}" -dict="$top/fuzz/$reader.dict" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$reader-"
done

# The clock arithmetic, the day's calculation and the month totals, on texts one a line.
seeds=("$top/fuzz/corpus/clock" "$top/fuzz/regressions/clock")
mkdir -p "$build/corpus/clock"
fuzz clock "$build/corpus/clock" "${seeds[@]}" -dict="$top/fuzz/clock.dict" -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/clock-"
wait

# A crash stops the script, after every fuzzer has said what it did.
failed=0
for name in xlsx ods xls afd clock; do
  status=$(cat "$build/logs/$name.status" 2>/dev/null || echo 1)
  if [ "$status" -ne 0 ]; then
    echo "== fuzz_$name falhou ($status):"
    cat "$build/logs/$name.log"
    failed=1
  else
    echo "== fuzz_$name:"
    grep -E '^(stat::|Done )' "$build/logs/$name.log" || tail -n 5 "$build/logs/$name.log"
  fi
done
exit "$failed"
