#pragma once

#include "fechamento/Close.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The office's carteira: one folder per client company, as an office backs it up and
// shares it.
//
//   CARTEIRA/<empresa>/cadastro.xlsx (or .ods, .xls)   the company's registry
//   CARTEIRA/<empresa>/relogios/                       every clock's file, of any months
//   CARTEIRA/<empresa>/fechamentos/AAAA-MM/            the close of each competência
//   CARTEIRA/<empresa>/certificado.pfx, senha.txt      the A1 that signs its AEJ (optional)
namespace quorrin::carteira {

inline constexpr std::string_view kClocksFolder = "relogios";
inline constexpr std::string_view kClosesFolder = "fechamentos";
inline constexpr std::string_view kCertificateFile = "certificado.pfx";
inline constexpr std::string_view kPasswordFile = "senha.txt";

// What a company's folder holds for a close.
struct CompanyFolder {
    std::string name; // the folder's own name, as the operator calls the company
    std::string path;
    std::string registry; // its cadastro; empty when it has none, or more than one
    std::vector<std::string> clocks; // every file of relogios/, in name order
    std::string certificate; // certificado.pfx, when it is there
    std::string passwordFile; // senha.txt, when it is there
    // Why it cannot be closed as it stands ("não há arquivo AFD na pasta relogios.");
    // empty when it can.
    std::vector<std::string> problems;
};

// Every company folder of the carteira, in the order of their names; hidden folders
// and plain files beside them are not companies. Throws quorrin::Error naming the
// carteira when it cannot be read.
std::vector<CompanyFolder> CompanyFolders(const std::string& carteira);

// The folder of the company's close of a competência: fechamentos/AAAA-MM.
std::string CloseFolderOf(const CompanyFolder& company, std::chrono::year_month competencia);

// The company's close of the competência before, the "anterior" of the hour bank: the
// folder of that month when a close finished there (its resumo is written), else none.
std::optional<std::string> PreviousClose(const CompanyFolder& company, std::chrono::year_month competencia);

// The close of the competência as `fechar --pasta` runs it, from the company's folder:
// its registry, every clock's file, fechamentos/AAAA-MM.
fechamento::CloseRequest CloseRequestOf(const CompanyFolder& company, std::chrono::year_month competencia,
                                        bool redo);

// Why the company's senha.txt cannot be used, naming it: a password kept beside the
// certificate is only taken from a file no one else may read (permissions 0600).
// Empty when it can.
std::string PasswordFileRefusal(const std::string& path);

} // namespace quorrin::carteira
