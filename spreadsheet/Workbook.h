#pragma once

#include "Sheet.h"

#include <string>

namespace quorrin::spreadsheet {

// A workbook of one sheet (an opened file is read no further than its first sheet).
class Workbook {
public:
    Sheet& firstSheet() { return sheet_; }
    const Sheet& firstSheet() const { return sheet_; }

    // The document title of the file's properties.
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // Writes the workbook as an .xlsx file. The file is written under a temporary
    // name in the same folder and then renamed over `path`, so a failure leaves
    // neither half a file nor a harmed earlier one. Throws quorrin::Error naming the
    // file and the system's reason.
    void saveAs(const std::string& path) const;

private:
    Sheet sheet_;
    std::string title_;
};

} // namespace quorrin::spreadsheet
