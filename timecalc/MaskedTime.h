#pragma once

#include <string>
#include <string_view>

namespace quorrin {

// What a masked time field holds: eight positions "HH:MM:SS", a blank position
// read as a space. A blank field reads "  :  :  ".
inline constexpr std::string_view kBlankTime = "  :  :  ";

// The reading of a masked time field after the program writes `text` into it:
// the text is cut at the separators, each part placed right-aligned in its two
// positions (a longer part keeps its last two characters, a missing part is blank).
// "7:30:00" reads " 7:30:00"; "08:00" reads "08:00:  "; "" reads "  :  :  ".
std::string MaskTimeText(std::string_view text);

} // namespace quorrin
