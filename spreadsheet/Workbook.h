#pragma once

#include "Sheet.h"

#include <deque>
#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

// A workbook: its sheets in order, the first always there, and the document title.
// A workbook read from a file holds the sheets its reader was asked for.
class Workbook {
public:
    Workbook() : sheets_(1) {}

    Sheet& firstSheet() { return sheets_.front(); }
    const Sheet& firstSheet() const { return sheets_.front(); }

    // Adds a sheet after the others; references to the earlier sheets stay valid.
    Sheet& addSheet(std::string name) { return sheets_.emplace_back(std::move(name)); }
    // The sheet of that name, or nullptr.
    const Sheet* findSheet(std::string_view name) const
    {
        for (const Sheet& sheet : sheets_)
            if (sheet.name() == name)
                return &sheet;
        return nullptr;
    }
    const std::deque<Sheet>& sheets() const { return sheets_; }

    // The document title of the file's properties.
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // Writes the workbook as an .xlsx file. The file is written under a temporary
    // name in the same folder and then renamed over `path`, so a failure leaves
    // neither half a file nor a harmed earlier one. Throws quorrin::Error naming the
    // file and the system's reason.
    void saveAs(const std::string& path) const;

private:
    std::deque<Sheet> sheets_;
    std::string title_;
};

} // namespace quorrin::spreadsheet
