/*
 * Runs the shared workbook-reader fuzz checks against the XLSX reader.
 */
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return quorrin::fuzz::FuzzReader(quorrin::spreadsheet::ReadXlsx, data, size);
}
