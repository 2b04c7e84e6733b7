#pragma once

#include "Registry.h"

#include "spreadsheet/Readers.h"
#include "spreadsheet/Workbook.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorrin::registry {

// What became of reading a registry: the whole registry, or the problems that refuse
// it, and then nothing of it.
struct RegistryResult {
    std::optional<Registry> registry;
    // Each names its sheet and cell and what the cell holds, in the sheets' order and
    // then in row order: "Funcionários!H7: '2.500,5x' não é um valor em reais".
    std::vector<std::string> problems;

    bool refused() const { return !registry; }
    // The problems one per line, the first kShownProblems of them and a count of the
    // rest.
    std::string message() const;
};

inline constexpr std::size_t kShownProblems = 30;

// The registry's sheets as the workbook readers are asked for them (with and without
// accents, in capitals), no further than column BL.
spreadsheet::ReadLimits RegistryReadLimits();

// Reads and checks the sheets "Empresa", "Funcionários" and "Horários" (names and
// headers compared without accents or case, columns in any order; unknown columns
// and fields ignored). Every problem is listed, not only the first.
RegistryResult ReadRegistry(const spreadsheet::Workbook& book);

// The same from an .xlsx, .ods or .xls file. Throws spreadsheet::OpenError (naming
// the file) when it cannot be read as a workbook.
RegistryResult OpenRegistry(const std::string& path);

} // namespace quorrin::registry
