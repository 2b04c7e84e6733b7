#!/bin/sh
# Throw-away A1 certificates for the signature's tests, made with the openssl command in
# the folder given: a certification authority (ca.pem) and, issued by it, a signer's
# certificate valid today (valido.pfx, and the same exported as Windows did for years,
# with RC2 and 3DES: legado.pfx), one that expired (vencido.pfx) and one not yet valid
# (futuro.pfx), and one of a key of 1024 bits (fraco.pfx), all under the password in
# senha.txt.
set -eu
cd "$1"
password='s3nha do A1'
printf '%s\n' "$password" > senha.txt

cat > ac.cnf <<'CNF'
[ ca ]
default_ca = ac
[ ac ]
dir = .
database = ./index.txt
new_certs_dir = .
serial = ./serial
default_md = sha256
policy = livre
x509_extensions = assinante
unique_subject = no
[ livre ]
commonName = supplied
[ assinante ]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, nonRepudiation
extendedKeyUsage = emailProtection, clientAuth
CNF
: > index.txt
echo 01 > serial

openssl req -x509 -newkey rsa:2048 -nodes -keyout ac.key -out ca.pem -subj "/CN=AC Teste" -days 3650 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout assinante.key -out assinante.csr \
  -subj "/CN=PADARIA ESTRELA LTDA:11222333000181" 2>/dev/null

issue() { # name, then the validity options of openssl ca
  name=$1
  shift
  openssl ca -batch -config ac.cnf -cert ca.pem -keyfile ac.key -in assinante.csr -out "$name.pem" "$@" 2>/dev/null
  openssl pkcs12 -export -inkey assinante.key -in "$name.pem" -certfile ca.pem -passout pass:"$password" \
    -out "$name.pfx"
}
issue valido -days 30
issue vencido -startdate 20200101000000Z -enddate 20210101000000Z
issue futuro -startdate 20900101000000Z -enddate 20910101000000Z
openssl pkcs12 -export -legacy -inkey assinante.key -in valido.pem -certfile ca.pem -passout pass:"$password" \
  -out legado.pfx
openssl req -newkey rsa:1024 -nodes -keyout fraco.key -out fraco.csr \
  -subj "/CN=PADARIA ESTRELA LTDA:11222333000181" 2>/dev/null
openssl ca -batch -config ac.cnf -cert ca.pem -keyfile ac.key -in fraco.csr -out fraco.pem -days 30 2>/dev/null
openssl pkcs12 -export -inkey fraco.key -in fraco.pem -certfile ca.pem -passout pass:"$password" -out fraco.pfx
