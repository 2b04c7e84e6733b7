/*
 * Runs the PDF tools named by QUORRIN_PDFTOTEXT, QUORRIN_PDFFONTS and QUORRIN_PDFTOPPM on a file
 * and turns their output into forms tests can check: blank-squeezed text lines, word boxes per
 * page, font embedding flags, and a grey raster to probe for dark ink. Every reader goes through
 * Run, which records a non-fatal gtest failure and yields empty output when a tool fails. Callers
 * then see empty results rather than an exception. PdfPage::word searches what PdfPages fills, and
 * PdfRaster::darkest reads what RasterizePdf fills.
 */
#include "PdfReader.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace quorrin::testing {

namespace {

std::string Run(const char* program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    // waitForFinished is false when the tool does not start or runs past 30 s, so a hung tool
    // fails the test instead of blocking it.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput().toStdString();
}

std::string Unescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // &amp; comes last so "&amp;lt;" decodes once, to "&lt;" and not "<". Each search resumes one
    // past the replaced character, so the new text is never rescanned.
    for (const auto& [entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), character);
    return text;
}

} // namespace

std::vector<std::string> PdfLines(const std::string& pdf)
{
    std::istringstream text(Run(QUORRIN_PDFTOTEXT, {"-layout", QString::fromStdString(pdf), "-"}));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        std::string squeezed;
        // Runs of space, tab and form feed become one space and leading blanks go, so "  Total\t\t
        // 8:00 " becomes "Total 8:00" after the trailing trim. The lines that are left empty, page
        // breaks among them, are dropped.
        for (const char c : line) {
            const bool blank = c == ' ' || c == '\f' || c == '\t';
            if (blank && (squeezed.empty() || squeezed.back() == ' '))
                continue;
            squeezed += blank ? ' ' : c;
        }
        while (!squeezed.empty() && squeezed.back() == ' ')
            squeezed.pop_back();
        if (!squeezed.empty())
            lines.push_back(squeezed);
    }
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

const PdfWord& PdfPage::word(const std::string& text) const
{
    // A static empty word keeps the returned reference valid on a miss, while the failure is still
    // recorded.
    static const PdfWord none{"", 0, 0, 0, 0};
    const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) { return word.text == text; });
    if (found == words.end()) {
        ADD_FAILURE() << "no word \"" << text << "\" on the page";
        return none;
    }
    return *found;
}

std::vector<PdfPage> PdfPages(const std::string& pdf)
{
    const std::string html = Run(QUORRIN_PDFTOTEXT, {"-bbox", QString::fromStdString(pdf), "-"});
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    std::istringstream in(html);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        // The -bbox output puts each page and word element on its own line. A word seen before any
        // page has nowhere to go and is skipped.
        if (std::regex_search(line, match, page)) {
            pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
        } else if (std::regex_search(line, match, word) && !pages.empty()) {
            pages.back().words.push_back({Unescaped(match[5]), std::stod(match[1]), std::stod(match[2]),
                                          std::stod(match[3]), std::stod(match[4])});
        }
    }
    return pages;
}

std::vector<PdfFont> PdfFonts(const std::string& pdf)
{
    // Two heading lines, then: name, type (words), encoding, emb, sub, uni, object, id.
    std::istringstream in(Run(QUORRIN_PDFFONTS, {QString::fromStdString(pdf)}));
    std::vector<PdfFont> fonts;
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        // The type column may hold several words, so the embedded flag is counted from the end: it
        // is fifth from last, before sub, uni, object and id. Lines of fewer than 7 words are
        // skipped.
        if (words.size() >= 7)
            fonts.push_back({words[0], words[words.size() - 5] == "yes"});
    }
    return fonts;
}

PdfRaster RasterizePdf(const std::string& pdf, int dotsPerInch)
{
    // A binary grey map, "P5 width height 255" and the pixels.
    const std::string pgm = Run(
        QUORRIN_PDFTOPPM, {"-r", QString::number(dotsPerInch), "-gray", "-singlefile", QString::fromStdString(pdf)});
    std::istringstream in(pgm);
    std::string magic;
    int maximum = 0;
    PdfRaster raster;
    in >> magic >> raster.width >> raster.height >> maximum;
    // Skips the single whitespace byte after the maximum, where the binary pixels begin.
    in.get();
    if (magic != "P5" || maximum != 255 || raster.width <= 0 || raster.height <= 0) {
        ADD_FAILURE() << "pdftoppm gave no grey map";
        return {};
    }
    // There are 72 points to an inch, so at 144 dpi one point spans 2 pixels.
    raster.pixelsPerPoint = dotsPerInch / 72.0;
    raster.gray.resize(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height));
    in.read(reinterpret_cast<char*>(raster.gray.data()), static_cast<std::streamsize>(raster.gray.size()));
    return raster;
}

int PdfRaster::darkest(double xMin, double yMin, double xMax, double yMax) const
{
    // Both ends of the box are inclusive and clamped into the image: at 144 dpi, x from 10 to 11
    // points reads pixels 20 to 22. The result is 255 (white) unless some pixel in the box is
    // darker.
    const auto pixel = [this](double points, int limit) {
        return std::clamp(static_cast<int>(points * pixelsPerPoint), 0, limit - 1);
    };
    int dark = 255;
    for (int y = pixel(yMin, height); y <= pixel(yMax, height); ++y)
        for (int x = pixel(xMin, width); x <= pixel(xMax, width); ++x)
            dark = std::min<int>(
                dark,
                gray[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
    return dark;
}

} // namespace quorrin::testing
