#pragma once

#include "TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The written workbook as an independent reader, openpyxl, sees it.
namespace quorrin::testing {

inline bool HasOpenpyxl()
{
    return std::filesystem::exists(QUORRIN_PYTHON) &&
        std::system(QUORRIN_PYTHON " -c 'import openpyxl' 2>/dev/null") == 0;
}

// What the Python `script` prints when given `workbook` as its one argument.
inline std::string OpenpyxlOutput(const TempFolder& folder, const std::string& script, const std::string& workbook)
{
    const std::string scriptPath = folder.path("ler.py");
    WriteFile(scriptPath, script);
    const std::string command = std::string(QUORRIN_PYTHON) + " " + scriptPath + " " + workbook;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return "popen failed";
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        output += buffer;
    return output;
}

} // namespace quorrin::testing
