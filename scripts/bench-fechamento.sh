#!/usr/bin/env bash
# Times the monthly close of a company against the way the same documents were got
# before it: `quorrin-cli afd --todos` for the cards, then one `quorrin-cli espelho`
# per card. Both run in the same script on the busy clock's year of scripts/bench-afd.sh
# (tests/afd/GenerateAfd.cpp) with a registry of its workers written here (Debian's python3-openpyxl):
# WORKERS workers (800 by default) and, for the small office, 50. The close is timed as
# the median of RUNS runs (3 by default), the old way once (it takes minutes); the old
# way's espelhos can be sampled with ESPELHOS=N (the first N cards, the time scaled to
# all of them) when a whole run is too long. Peak memory of each command with
# /usr/bin/time (the largest process, the drawing program included).
# With BASE=OTHER/build, the closes of SIZES workers ("200 800 2000" by default) are
# instead run side by side with that build's (another commit, built elsewhere): each
# size RUNS times, the two builds taking turns, each run timed by /usr/bin/time (wall,
# CPU time of user and system, peak memory of the largest process); the medians are
# printed with the load of the machine before and after, and the two closes' outputs
# compared (the cards' and the resumo's cells by openpyxl, the espelhos' text by
# pdftotext, the events byte for byte, the AEJ but its moment of making).
# Not part of the tests: run it on a quiet machine, after a build in build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
runs=${RUNS:-3}
workers=${WORKERS:-800}
espelhos=${ESPELHOS:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target quorrin-cli quorrin-espelho afd-gerar >/dev/null
cli="$build/cli/quorrin-cli"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Median wall time in milliseconds of `runs` runs of the command (each in a new folder).
median_close_ms() {
  local times=()
  for i in $(seq "$runs"); do
    rm -rf "$work/fechamento"
    local start end
    start=$(now_ms)
    "$@" --pasta "$work/fechamento" >/dev/null 2>&1 || [ $? = 3 ]
    end=$(now_ms)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {print t[int((NR + 1) / 2)]}'
}

peak_mib() {
  /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1 || true
  tail -1 "$work/peak" | awk '{printf "%.1f", $1 / 1024}'
}

# The registry of the clock's workers: the busy clock's list (identifier;name;…) as
# the sheet "Funcionários", everyone on the office's usual schedule.
write_registry() {
  "$cli" afd "$1" 2>/dev/null | cut -d';' -f1,2 >"$work/trabalhadores.txt"
  /usr/bin/python3 - "$work/trabalhadores.txt" "$2" <<'EOF'
import sys, openpyxl
book = openpyxl.Workbook()
company = book.active
company.title = 'Empresa'
for row in [('Campo', 'Valor'), ('Razão social', 'Padaria Estrela Ltda'), ('CNPJ ou CPF', '11.222.333/0001-81'),
            ('Código salário base', '001'), ('Código HE 50 %', '150'), ('Código HE 100 %', '200'),
            ('Código adicional noturno', '250'), ('Código DSR', '049'), ('Código faltas', '8792'),
            ('Código adicional noturno sobre HE', '251'), ('Código interjornada', '300'),
            ('Código intervalo intrajornada', '301'), ('Código DSR descontado', '050')]:
    company.append(row)
workers = book.create_sheet('Funcionários')
workers.append(('Identificador', 'Matrícula', 'Nome', 'Salário', 'Horário'))
for n, line in enumerate(open(sys.argv[1], encoding='utf-8'), 1):
    identifier, name = line.rstrip('\n').split(';')[:2]
    workers.append((identifier, str(n), name or 'Trabalhador %d' % n, '2500,00', 'ADM'))
schedules = book.create_sheet('Horários')
schedules.append(('Código', 'Descrição', 'Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb', 'Dom'))
schedules.append(('ADM', 'Administrativo') + ('08:00-12:00 13:00-17:48',) * 5 + ('08:00-12:00', 'DSR'))
book.save(sys.argv[2])
EOF
}

# One close by each build, in turn, RUNS times: "wall user+sys peak-KiB" a line each
# into $work/times-<build>-<size>.
side_by_side() {
  local count=$1 afd=$2 registry=$3
  for i in $(seq "$runs"); do
    for which in base new; do
      local dir="$base_build"
      [ "$which" = new ] && dir="$build"
      rm -rf "$work/lado-$which"
      /usr/bin/time -f '%e %U %S %M' -o "$work/t" "$dir/cli/quorrin-cli" fechar --cadastro "$registry" \
        --afd "$afd" --mes 2026-11 --pasta "$work/lado-$which" >/dev/null 2>&1 || [ $? = 3 ]
      tail -1 "$work/t" | awk '{printf "%.2f %.2f %d\n", $1, $2 + $3, $4}' >>"$work/times-$which-$count"
    done
  done
}

# The median of a column of a times file.
median_of() {
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{t[NR] = $1} END {print t[int((NR + 1) / 2)]}'
}

# What each build's close wrote, compared: nothing printed when the same.
compare_outputs() {
  local a=$1 b=$2
  (cd "$a" && find . -type f ! -name '.fechamento.lock' | sort) >"$work/files-a"
  (cd "$b" && find . -type f ! -name '.fechamento.lock' | sort) >"$work/files-b"
  diff "$work/files-a" "$work/files-b" || echo "os arquivos gravados diferem"
  cmp -s "$a/eventos.txt" "$b/eventos.txt" || echo "eventos.txt difere"
  for aej in "$a"/AEJ_*.txt; do
    [ -e "$aej" ] || continue
    diff <(sed 's/T[0-9][0-9]:[0-9][0-9]:00[-+][0-9]*|002/|002/' "$aej") \
      <(sed 's/T[0-9][0-9]:[0-9][0-9]:00[-+][0-9]*|002/|002/' "$b/$(basename "$aej")") >/dev/null ||
      echo "$(basename "$aej") difere"
  done
  if [ -e "$a/espelhos.pdf" ]; then
    diff <(pdftotext -layout "$a/espelhos.pdf" - | grep -v 'Emitido em') \
      <(pdftotext -layout "$b/espelhos.pdf" - | grep -v 'Emitido em') >/dev/null || echo "espelhos.pdf: o texto difere"
  fi
  /usr/bin/python3 - "$a" "$b" <<'EOF2'
import sys, os, openpyxl
a, b = sys.argv[1:3]
def cells(path):
    book = openpyxl.load_workbook(path)
    return [(sheet.title, [[c.value for c in row] for row in sheet.iter_rows()]) for sheet in book.worksheets]
names = ['resumo.xlsx'] + ['cartoes/' + n for n in sorted(os.listdir(os.path.join(a, 'cartoes')))]
for name in names:
    if cells(os.path.join(a, name)) != cells(os.path.join(b, name)):
        print(name + ' difere')
EOF2
}

if [ -n "${BASE:-}" ]; then
  base_build=$BASE
  cmake --build "$base_build" --target quorrin-cli quorrin-espelho >/dev/null
  echo "Lado a lado: $base_build (antes) e $build (agora); $runs vezes cada, alternando"
  echo "Carga antes: $(uptime | sed 's/.*load average: //'); $(nproc) núcleos"
  printf '%-8s %-6s %10s %12s %12s\n' "trab." "build" "real (s)" "CPU (s)" "pico (MiB)"
  for count in ${SIZES:-200 800 2000}; do
    afd="$work/ponto-$count.txt"
    registry="$work/cadastro-$count.xlsx"
    "$build/tests/afd/afd-gerar" "$afd" "$count" 2026 zeros
    write_registry "$afd" "$registry"
    side_by_side "$count" "$afd" "$registry"
    for which in base new; do
      f="$work/times-$which-$count"
      printf '%-8s %-6s %10s %12s %12.1f\n' "$count" "$([ $which = base ] && echo antes || echo agora)" \
        "$(median_of "$f" 1)" "$(median_of "$f" 2)" "$(awk -v k="$(median_of "$f" 3)" 'BEGIN {print k / 1024}')"
    done
    differences=$(compare_outputs "$work/lado-base" "$work/lado-new")
    echo "         saídas: ${differences:-iguais (cartões, espelhos, resumo, eventos, AEJ)}"
  done
  echo "Carga depois: $(uptime | sed 's/.*load average: //')"
  exit 0
fi

echo "Carga: $(uptime | sed 's/.*load average: //'); $(nproc) núcleos"
for count in "$workers" 50; do
  afd="$work/ponto-$count.txt"
  registry="$work/cadastro-$count.xlsx"
  "$build/tests/afd/afd-gerar" "$afd" "$count" 2026 zeros
  write_registry "$afd" "$registry"
  echo "-- $count trabalhadores: $(stat -c %s "$afd") bytes"
  close=("$cli" fechar --cadastro "$registry" --afd "$afd" --mes 2026-11)
  close_ms=$(median_close_ms "${close[@]}")
  close_peak=$(peak_mib "${close[@]}" --pasta "$work/pico")
  pages=$(pdfinfo "$work/fechamento/espelhos.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  printf '%-52s %10s ms %8.1f ms/trab. %8s MiB  (%s páginas)\n' "fechar (cartões, espelhos, resumo, eventos)" \
    "$close_ms" "$(awk -v t="$close_ms" -v n="$count" 'BEGIN {print t / n}')" "$close_peak" "${pages:-?}"

  # The old way: the cards, then an espelho per card, one process each.
  rm -rf "$work/cartoes" "$work/espelhos"
  mkdir -p "$work/espelhos"
  start=$(now_ms)
  "$cli" afd "$afd" --mes 2026-11 --todos --pasta "$work/cartoes" >/dev/null 2>&1 || true
  cards_ms=$(($(now_ms) - start))
  cards_peak=$(peak_mib "$cli" afd "$afd" --mes 2026-11 --todos --pasta "$work/cartoes-pico")
  mapfile -t cards < <(find "$work/cartoes" -name '*.xlsx' | sort)
  sample=${#cards[@]}
  [ "$espelhos" -gt 0 ] && [ "$espelhos" -lt "$sample" ] && sample=$espelhos
  start=$(now_ms)
  for card in "${cards[@]:0:$sample}"; do
    "$cli" espelho "$card" "$work/espelhos/$(basename "$card" .xlsx).pdf" >/dev/null 2>&1 || true
  done
  drawn_ms=$(($(now_ms) - start))
  espelho_ms=$((drawn_ms * ${#cards[@]} / sample))
  espelho_peak=$(peak_mib "$cli" espelho "${cards[0]}" "$work/pico.pdf")
  old_ms=$((cards_ms + espelho_ms))
  printf '%-52s %10s ms %8s MiB\n' "afd --todos (${#cards[@]} cartões)" "$cards_ms" "$cards_peak"
  printf '%-52s %10s ms %8s MiB  (%s de %s medidos)\n' "espelho, um processo por cartão" "$espelho_ms" \
    "$espelho_peak" "$sample" "${#cards[@]}"
  printf '%-52s %10s ms %8.1f x\n' "antes (afd --todos + espelhos)" "$old_ms" \
    "$(awk -v a="$old_ms" -v b="$close_ms" 'BEGIN {print a / b}')"
  if [ "$count" = "$workers" ]; then
    goal=$(awk -v a="$old_ms" -v b="$close_ms" -v p="$close_peak" 'BEGIN {print (a >= 10 * b && p < 256) ? "atingida" : "não atingida"}')
    echo "Meta (fechar ao menos 10x mais rápido que antes, pico abaixo de 256 MiB): $goal"
  fi
done
