#!/usr/bin/env bash
# The close's folder under hostile use, end to end against quorrin-cli: a registry and
# clocks' files made to escape the folder, overwrite an input, run two closes at once,
# hide or mix up cards; each probe says what it expected when it fails. Needs python3
# with openpyxl for the registries (skipped without it).
set -uo pipefail
cli=$1
certs=$2 # the test certificates (tests/assinatura/make-certificates.sh), made already
python=${PYTHON:-/usr/bin/python3}
"$python" -c 'import openpyxl' 2>/dev/null || { echo "sem openpyxl"; exit 77; }
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
fail() { echo "FALHOU: $1"; [ -f err ] && sed 's/^/  | /' err; failed=1; }
run() { "$cli" "$@" >out 2>err; }

# A registry of Maria (matrícula 1) and João (2); each argument changes a cell,
# "Planilha:coluna:linha=valor" (a worker's column by its header), or drops a company
# field, "-Campo".
cat >cadastro.py <<'PY'
import sys, openpyxl
book = openpyxl.Workbook()
empresa = book.active
empresa.title = "Empresa"
fields = [("Campo", "Valor"), ("Razão social", "Padaria Estrela Ltda"), ("CNPJ ou CPF", "11.222.333/0001-81"),
          ("Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"), ("Desenvolvedor nome", "Sistemas Exemplo Ltda"),
          ("Desenvolvedor e-mail", "contato@exemplo.com.br"), ("Código salário base", "001"),
          ("Código faltas", "8792"), ("Código DSR descontado", "050")]
workers = [["Identificador", "CPF", "Matrícula", "Nome", "Salário", "Admissão", "Horário"],
           ["529.982.247-25", "529.982.247-25", "1", "Maria da Silva", "2500,00", "01/01/2024", "ADM"],
           ["111.444.777-35", "111.444.777-35", "2", "João Souza", "3000,00", "01/01/2024", "ADM"]]
for change in sys.argv[2:]:
    if change.startswith("-"):
        fields = [f for f in fields if f[0] != change[1:]]
        continue
    place, value = change.split("=", 1)
    sheet, column, row = place.split(":")
    if sheet == "Empresa":
        fields = [f for f in fields if f[0] != column] + [(column, value)]
    else:
        workers[int(row) - 1][workers[0].index(column)] = value
for row in fields:
    empresa.append(row)
sheet = book.create_sheet("Funcionários")
for row in workers:
    sheet.append(row)
horarios = book.create_sheet("Horários")
horarios.append(["Código", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"])
horarios.append(["ADM"] + ["08:00-12:00 13:00-17:48"] * 5 + ["Folga", "DSR"])
for s in book.worksheets:
    for row in s.iter_rows():
        for cell in row:
            cell.number_format = "@"
book.save(sys.argv[1])
PY
cadastro() { "$python" cadastro.py "$@"; }

# A clock's file (Portaria 1510) with the markings "DD HH:MM CPF" of June 2026 given.
afd() {
  local out=$1 nsr=1
  shift
  {
    printf '0000000001111222333000181%12s%-150s%-17s%s\r\n' "" "Padaria Estrela Ltda" "00004004330001234" \
      "0106202630062026300620261200"
    for m in "$@"; do
      set -- $m
      printf '%09d3%s062026%s0%s\r\n' "$nsr" "$1" "${2/:/}" "$3"
      nsr=$((nsr + 1))
    done
  } >"$out"
}
maria=52998224725
joao=11144477735
week() { for d in 01 02 03 04 05; do for t in 08:00 12:00 13:00 17:48; do echo "$d $t $1"; done; done; }
mapfile -t markings < <(week $maria; week $joao)
afd relogio.txt "${markings[@]}"
cadastro cadastro.xlsx
fechar() { run fechar --cadastro cadastro.xlsx --afd relogio.txt --mes 2026-06 "$@"; }
aej() { run aej --cadastro cadastro.xlsx --mes 2026-06 "$@"; }
signed=(--certificado "$certs/valido.pfx" --senha-arquivo "$certs/senha.txt")
AEJ=AEJ_11222333000181_20260601_20260630.txt

# 1. A matrícula that climbs out of the folder is refused naming its cell; nothing
# is written outside, or at all.
mkdir -p a/b
cadastro fora.xlsx "Funcionários:Matrícula:2=../../x"
run fechar --cadastro fora.xlsx --afd relogio.txt --mes 2026-06 --pasta a/b/junho
[ $? -eq 1 ] && grep -q "Funcionários!C2: '../../x'" err || fail "1: matrícula ../../x recusada"
[ -z "$(find a -mindepth 2)" ] || fail "1: nada gravado fora da pasta"

# 2. The template never replaces a filled registry unasked.
cp cadastro.xlsx cheio.xlsx
run cadastro --modelo cheio.xlsx
[ $? -eq 1 ] && cmp -s cadastro.xlsx cheio.xlsx || fail "2: cadastro --modelo sobre um arquivo existente"

# 3. An output that is one of the inputs: the clock's file named eventos.txt in the folder.
mkdir entrada && cp relogio.txt entrada/eventos.txt
(cd entrada && "$cli" fechar --cadastro ../cadastro.xlsx --afd eventos.txt --mes 2026-06 --pasta . >../out 2>../err)
[ $? -eq 1 ] && grep -q "é o próprio arquivo lido" err && cmp -s relogio.txt entrada/eventos.txt ||
  fail "3: o AFD chamado eventos.txt"

# 4. One close of a folder at a time: an aej waiting for its password holds the
# folder; a close is refused naming it; once it is killed, its lock is taken over.
fechar --pasta junho
mkfifo senha.fifo
"$cli" aej --cadastro cadastro.xlsx --mes 2026-06 --pasta junho --certificado "$certs/valido.pfx" \
  --senha-arquivo senha.fifo >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do [ -e junho/.fechamento.lock ] && break; sleep 0.1; done
sleep 0.3
fechar --pasta junho
[ $? -eq 1 ] && grep -q "já está sendo fechada pelo processo $holder, iniciado em " err || fail "4: o segundo fechamento"
kill -9 $holder
wait $holder 2>/dev/null
fechar --pasta junho
[ $? -eq 0 ] && [ ! -e junho/.fechamento.lock ] || fail "4: a trava de um fechamento morto"

# 5. The sweep leaves what it never made.
touch -d '2 hours ago' junho/.espelhos.pdf.backup junho/.x.quorrin-abcdef
fechar --pasta junho
[ -e junho/.espelhos.pdf.backup ] && [ -e junho/.x.quorrin-abcdef ] || fail "5: arquivos que o programa não fez"

# 6. A week of 06-12 and 13-20 (ten hours' rest) is one day of 20 markings to review:
# its card reads back in the next close and in the AEJ.
mapfile -t long < <(for d in 08 09 10 11 12; do for t in 06:00 12:00 13:00 20:00; do echo "$d $t $maria"; done; done)
afd longo.txt "${long[@]}"
run fechar --cadastro cadastro.xlsx --afd longo.txt --mes 2026-06 --pasta longo
run fechar --cadastro cadastro.xlsx --afd longo.txt --mes 2026-06 --pasta longo
[ $? -eq 3 ] || fail "6: o cartão de 20 marcações lido de volta"

# 7. A name changed in the registry keeps the corrected card, whatever its file's name.
cadastro renomeado.xlsx "Funcionários:Nome:2=Maria Souza"
run fechar --cadastro renomeado.xlsx --afd relogio.txt --mes 2026-06 --pasta junho
[ $? -eq 0 ] && [ "$(ls junho/cartoes | tr '\n' '|')" = "1 Maria da Silva.xlsx|2 João Souza.xlsx|" ] ||
  fail "7: o cartão guardado achado pela matrícula"

# 8. Another worker's card in his place is refused; a salary mended in the registry
# prices the kept card and is listed.
fechar --pasta junho
before=$(grep "^1;" out)
cadastro aumento.xlsx "Funcionários:Salário:2=2800,00"
run fechar --cadastro aumento.xlsx --afd relogio.txt --mes 2026-06 --pasta junho
[ $? -eq 3 ] && [ "$(grep "^1;" out)" != "$before" ] && grep -q "salário no cartão 2.500,00" err ||
  fail "8: o salário do cadastro"
cp -r junho troca && cp "troca/cartoes/2 João Souza.xlsx" "troca/cartoes/1 Maria da Silva.xlsx"
fechar --pasta troca
[ $? -eq 1 ] && grep -q "cartoes/1 Maria da Silva.xlsx" err || fail "8: o cartão de outro trabalhador"

# 9. aej refuses a card of another period and exits 3 for a missing one.
cp -r junho maio
run aej --cadastro cadastro.xlsx --mes 2026-05 --pasta maio
[ $? -eq 1 ] && grep -q "06/2026" err && [ ! -e maio/AEJ_11222333000181_20260501_20260531.txt ] ||
  fail "9: um cartão de outro período"
rm "maio/cartoes/2 João Souza.xlsx"
aej --pasta maio
[ $? -eq 3 ] && grep -q "João Souza (matrícula 2): sem cartão" err || fail "9: um cartão que falta"

# 10. The signature of an earlier AEJ never stays beside a new one; a wrong password
# is known before anything is written.
aej --pasta junho "${signed[@]}"
[ $? -eq 0 ] && [ -e junho/$AEJ.p7s ] || fail "10: AEJ assinado"
echo errada >errada.txt
cp junho/$AEJ antes.txt
aej --pasta junho --certificado "$certs/valido.pfx" --senha-arquivo errada.txt
[ $? -eq 1 ] && cmp -s antes.txt junho/$AEJ && [ -e junho/$AEJ.p7s ] || fail "10: a senha errada não grava nada"
aej --pasta junho
[ $? -eq 0 ] && [ ! -e junho/$AEJ.p7s ] || fail "10: aej sem assinatura apaga o .p7s antigo"
fechar --pasta junho "${signed[@]}" && fechar --pasta junho
[ -e junho/$AEJ ] && [ ! -e junho/$AEJ.p7s ] || fail "10: fechar sem assinatura apaga o .p7s antigo"

# 11. A close that cannot write the AEJ (a day of three markings) removes the old one.
fechar --pasta junho "${signed[@]}"
afd impar.txt "${markings[@]:0:19}"
run fechar --cadastro cadastro.xlsx --afd impar.txt --mes 2026-06 --pasta junho --refazer
[ $? -eq 3 ] && [ ! -e junho/$AEJ ] && [ ! -e junho/$AEJ.p7s ] || fail "11: o AEJ antigo depois de um dia ímpar"

# 12. No AEJ for want of the developer's cells is something to review; a developer's
# e-mail longer than the AEJ holds is refused with the registry.
cadastro semdev.xlsx "-Desenvolvedor nome"
run fechar --cadastro semdev.xlsx --afd relogio.txt --mes 2026-06 --pasta semdev
[ $? -eq 3 ] && grep -q "O AEJ não foi gravado" err || fail "12: sem o desenvolvedor"
cadastro email.xlsx "Empresa:Desenvolvedor e-mail:0=$(printf 'a%.0s' $(seq 150))@exemplo.com"
run fechar --cadastro email.xlsx --afd relogio.txt --mes 2026-06 --pasta email
[ $? -eq 1 ] && grep -q "Empresa!B9: .*tem mais de 150 caracteres" err && [ ! -e email ] ||
  fail "12: o e-mail longo demais"

[ $failed -eq 0 ] && echo "pasta hostil ok"
exit $failed
