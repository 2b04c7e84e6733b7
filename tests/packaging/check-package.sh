#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what it carries: the two
# programs (and the espelho's), the desktop entry, the icon, the AppStream record and the run-time
# dependencies; then unpacks it into a scratch root and runs the command-line tool.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/quorrin_*_amd64.deb)
version=$(grep -m1 -oP 'project\(Quorrin VERSION \K[0-9.]+' "$source/CMakeLists.txt")
[ "$(basename "$deb")" = "quorrin_${version}_amd64.deb" ] || { echo "nome inesperado: $deb"; exit 1; }

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/quorrin ./usr/bin/quorrin-cli ./usr/libexec/quorrin/quorrin-espelho \
            ./usr/share/applications/br.com.quorrin.Quorrin.desktop \
            ./usr/share/metainfo/br.com.quorrin.Quorrin.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/quorrin.png \
            ./usr/share/icons/hicolor/scalable/apps/quorrin.svg; do
  grep -q " $path\$" <<<"$contents" || { echo "falta no pacote: $path"; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libxlsxwriter libzip libexpat1 fonts-liberation qt6-translations-l10n; do
  grep -q "$lib" <<<"$depends" || { echo "dependência ausente: $lib em '$depends'"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "versão do pacote errada"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/quorrin-cli" --version)" = "quorrin-cli $version" ] || { echo "quorrin-cli --version errado"; exit 1; }
# quorrin-cli finds the program that draws the espelho where the package puts it.
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/quorrin-cli" espelho \
  "$source/tests/spreadsheet/fixtures/cartao-novembro-libreoffice.ods" "$work/espelho.pdf" ||
  { echo "quorrin-cli espelho do pacote falhou"; exit 1; }
[ -s "$work/espelho.pdf" ] || { echo "quorrin-cli espelho do pacote não gravou o PDF"; exit 1; }
desktop-file-validate "$work/root/usr/share/applications/br.com.quorrin.Quorrin.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/br.com.quorrin.Quorrin.metainfo.xml" >/dev/null
echo "pacote ok: $(basename "$deb")"
