# The Debian package: quorrin_<version>_amd64.deb with what `cmake --install` puts in
# place. Run-time libraries are found by dpkg-shlibdeps (Qt's print support brings the
# CUPS printers); fonts, Qt's Portuguese texts and the desktop's opener are named here.
# The espelho de ponto is drawn in Liberation Sans, whatever the window uses.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorrin)
set(CPACK_PACKAGE_VENDOR "Equipe Quorrin")
set(CPACK_PACKAGE_CONTACT "Equipe Quorrin <contato@quorrin.com.br>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The name and release the program shows (timecard/Product.h); the package's version is
# the build's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quorrin - Belvarin 2022 V3.00: cartão de ponto mensal pelas regras trabalhistas brasileiras")
set(CPACK_PACKAGE_DESCRIPTION "Calcula, para cada dia, as horas diretas, noturnas (hora reduzida de 52 min 30 s), \
diurnas e totais, a ausência ou as horas extras a 50 % e 100 %, mantém o cartão do mês com os seus totais \
e troca o cartão com planilhas (.xlsx, .xls, .ods). Inclui a janela e a ferramenta de linha de comando quorrin-cli.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorrin.com.br")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
