#!/usr/bin/env bash
# quorrin-cli when its standard output cannot take what it writes: a full disk, and a
# reader that closes the pipe before the end. Either way the command says so on
# standard error and ends with code 1, never with 0 and half its lines, nor killed
# silently by the closed pipe.
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; cat "$work/err"; exit 1; }

"$cli" --help >/dev/full 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "código de saída $status com o disco cheio"
grep -qx "Não foi possível escrever na saída padrão: não há espaço livre no disco." "$work/err" ||
  fail "mensagem do disco cheio ausente"

# About 500 KB of output, far more than a pipe holds: the reader, which reads nothing
# and ends, leaves writes that cannot be done.
for _ in $(seq 5000); do echo "08:00:00;08:00:00;12:00:00;13:00:00;17:00:00"; done >"$work/dias.txt"
"$cli" dias <"$work/dias.txt" 2>"$work/err" | true
status=${PIPESTATUS[0]}
[ "$status" -eq 1 ] || fail "código de saída $status com o tubo fechado"
grep -qx "Não foi possível escrever na saída padrão: quem lia a saída a fechou antes do fim." "$work/err" ||
  fail "mensagem do tubo fechado ausente"

"$cli" dias <"$work/dias.txt" >"$work/saida.txt" 2>"$work/err" || fail "código de saída $? com uma saída que aceita tudo"
[ "$(wc -l <"$work/saida.txt")" -eq 5000 ] || fail "linhas perdidas"
echo "saída padrão ok"
