#pragma once

#include <string>
#include <vector>

// A PDF read back the way a person's tools read it: poppler's pdftotext and pdffonts.
namespace quorrin::testing {

// The text of every page in reading order, the layout kept, one entry per line with
// each run of blanks made a single space; empty lines dropped.
std::vector<std::string> PdfLines(const std::string& pdf);
bool HasLine(const std::vector<std::string>& lines, const std::string& line);
// Whether some line holds `text`.
bool Mentions(const std::vector<std::string>& lines, const std::string& text);

// Where each word was drawn, in points from the page's top-left corner.
struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
};
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
    // The first word whose text is `text`; fails the test when there is none.
    const PdfWord& word(const std::string& text) const;
};
std::vector<PdfPage> PdfPages(const std::string& pdf);

// The fonts the file uses: name, and whether it is embedded.
struct PdfFont {
    std::string name;
    bool embedded;
};
std::vector<PdfFont> PdfFonts(const std::string& pdf);

// The first page drawn in grey levels, as poppler's pdftoppm draws it: 0 is black, 255
// white.
struct PdfRaster {
    int width = 0;
    int height = 0;
    double pixelsPerPoint = 0;
    std::vector<unsigned char> gray; // row by row

    // The darkest pixel of a rectangle given in points from the page's top-left corner.
    int darkest(double xMin, double yMin, double xMax, double yMax) const;
};
PdfRaster RasterizePdf(const std::string& pdf, int dotsPerInch);

constexpr double kPointsPerMm = 72 / 25.4;

} // namespace quorrin::testing
