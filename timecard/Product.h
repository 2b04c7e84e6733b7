#pragma once

// The program's name and release, one for every place the operator reads them: the
// window's caption and its message boxes, "Sobre", the espelho's footer.
namespace quorrin {

#define QUORRIN_PRODUCT_NAME "Quorrin - Belvarin"
#define QUORRIN_PRODUCT_RELEASE "2022 V3.00"

// The title of the program: the caption of every message box.
inline constexpr char kProductName[] = QUORRIN_PRODUCT_NAME;
// The name with its release: the window's caption, the espelho's footer.
inline constexpr char kProductCaption[] = QUORRIN_PRODUCT_NAME " " QUORRIN_PRODUCT_RELEASE;

} // namespace quorrin
