#pragma once
// How wide a text prints, in points, in the report font (DejaVu Sans, regular or bold). The page layout
// measures with these widths and every front end draws with the same font, so a cell the layout says fits
// does fit. Letters outside Latin-1 count as the widest letter of the font, so a text in another script is
// cut sooner rather than overflowing.
#include <string>
#include <string_view>

namespace hq::engine {

double textWidth(std::string_view utf8, double fontSize, bool bold);

// The longest head of the text that, followed by an ellipsis, fits the width; the text itself when it fits
// whole. Cuts between letters, never inside one.
std::string elide(std::string_view utf8, double width, double fontSize, bool bold);

// Breaks the text at blanks into at most maxLines lines that each fit the width; a word longer than the
// width, or what is left after the last line, is elided.
std::string wrap(std::string_view utf8, double width, double fontSize, bool bold, int maxLines);

}  // namespace hq::engine
