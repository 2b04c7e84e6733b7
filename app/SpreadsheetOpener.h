#pragma once

#include <QString>

#include <functional>

// Hands an exported workbook to the desktop's spreadsheet application, the system's
// default for its kind of file.
class SpreadsheetOpener {
public:
    // False when no application can open the file.
    static bool open(const QString& path);

    // Tests put their own opener in place of the desktop's; an empty one restores it.
    static void setOpener(std::function<bool(const QString&)> opener);
};
