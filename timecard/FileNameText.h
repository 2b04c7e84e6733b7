#pragma once

#include <string>
#include <string_view>

// Pieces of the names the program offers for the files it writes of a card.
namespace quorrin {

// A text as part of a file name: the characters no file name can hold (control
// characters and / \ : * ? " < > |) dropped, the blanks they leave closed up, none at
// either end. "Ana / Bia: \"C*\"?" is "Ana Bia C".
std::string FileNameText(std::string_view text);

// "11-2026" for the competência "11/2026"; empty when the text is no competência.
std::string CompetenciaFileText(std::string_view competencia);

} // namespace quorrin
