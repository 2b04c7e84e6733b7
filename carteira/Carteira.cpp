/*
 * Reads an office's carteira from disk. CompanyFolders lists the carteira's non-hidden subfolders
 * in name order, and ReadCompanyFolder turns each into a CompanyFolder holding its registry, its
 * clock files, its optional certificate and password file, and one problem text for each reason it
 * cannot be closed. CloseFolderOf builds the fechamentos/AAAA-MM path of a competência, which
 * PreviousClose and CloseRequestOf both build on. PasswordFileRefusal checks the password file's
 * type and permission bits on their own, with lstat.
 */
#include "Carteira.h"

#include "spreadsheet/SystemReason.h"
#include "timecalc/Error.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quorrin::carteira {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 3> kRegistryNames = {"cadastro.xlsx", "cadastro.ods", "cadastro.xls"};

bool Hidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// Formats the month as a zero-padded year and month, e.g. 2024y/December gives "2024-12".
std::string IsoMonth(std::chrono::year_month month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(month.year()),
                  static_cast<unsigned>(month.month()));
    return text;
}

// The files of a folder (a link to a file counts), hidden ones left out, in name order.
std::vector<std::string> FilesIn(const fs::path& folder, std::error_code& error)
{
    std::vector<std::string> files;
    // An error from opening or advancing ends the loop and is left in `error` for the caller; an
    // entry whose type cannot be read is skipped.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!Hidden(it->path()) && it->is_regular_file(ignored))
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

CompanyFolder ReadCompanyFolder(const fs::path& path)
{
    CompanyFolder company;
    company.name = path.filename().string();
    company.path = path.string();
    std::error_code error;

    // All three names are looked for, so a folder with two registries is reported rather than one
    // being picked; the message names the first two found, in kRegistryNames order.
    std::vector<std::string> registries;
    for (const std::string_view name : kRegistryNames)
        if (fs::is_regular_file(path / name, error))
            registries.push_back((path / name).string());
    if (registries.empty())
        company.problems.push_back("não há cadastro.xlsx, cadastro.ods nem cadastro.xls na pasta.");
    else if (registries.size() > 1)
        company.problems.push_back("há mais de um cadastro na pasta (" + fs::path(registries[0]).filename().string() + " e " +
                                   fs::path(registries[1]).filename().string() + "); deixe só um.");
    else
        company.registry = registries.front();

    const fs::path clocks = path / kClocksFolder;
    std::error_code unread;
    // When relogios is missing, `unread` stays clear and the clocks stay empty, so the check below
    // reports no AFD; when reading fails, only the read failure is reported.
    if (fs::is_directory(clocks, error)) {
        company.clocks = FilesIn(clocks, unread);
        if (unread)
            company.problems.push_back("não foi possível ler a pasta " + std::string(kClocksFolder) +
                                       ": " + spreadsheet::SystemReason(unread.value()) + ".");
    }
    if (!unread && company.clocks.empty())
        company.problems.push_back("não há arquivo AFD na pasta " + std::string(kClocksFolder) + ".");

    if (fs::is_regular_file(path / kCertificateFile, error))
        company.certificate = (path / kCertificateFile).string();
    // exists accepts any kind of entry, so a senha.txt that is not a plain file is still recorded
    // and left for PasswordFileRefusal to refuse.
    if (fs::exists(path / kPasswordFile, error))
        company.passwordFile = (path / kPasswordFile).string();
    return company;
}

} // namespace

std::vector<CompanyFolder> CompanyFolders(const std::string& carteira)
{
    std::error_code error;
    std::vector<fs::path> folders;
    // The same walk as FilesIn but over directories; here an error from the listing is thrown
    // below instead of returned.
    for (fs::directory_iterator it(carteira, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!Hidden(it->path()) && it->is_directory(ignored))
            folders.push_back(it->path());
    }
    if (error)
        throw Error("Não foi possível ler a carteira \"" + carteira + "\": " +
                    spreadsheet::SystemReason(error.value()) + ".");
    std::sort(folders.begin(), folders.end());
    std::vector<CompanyFolder> companies;
    companies.reserve(folders.size());
    for (const fs::path& folder : folders)
        companies.push_back(ReadCompanyFolder(folder));
    return companies;
}

std::string CloseFolderOf(const CompanyFolder& company, std::chrono::year_month competencia)
{
    return (fs::path(company.path) / kClosesFolder / IsoMonth(competencia)).string();
}

std::optional<std::string> PreviousClose(const CompanyFolder& company, std::chrono::year_month competencia)
{
    // year_month arithmetic crosses the year, so the close before 2025-01 is looked for in
    // fechamentos/2024-12.
    const std::string folder = CloseFolderOf(company, competencia - std::chrono::months(1));
    std::error_code ignored;
    if (!fs::is_regular_file(fs::path(folder) / fechamento::kResumoFile, ignored))
        return std::nullopt;
    return folder;
}

fechamento::CloseRequest CloseRequestOf(const CompanyFolder& company, std::chrono::year_month competencia, bool redo)
{
    fechamento::CloseRequest request;
    request.registry = company.registry;
    request.afds = company.clocks;
    request.month = competencia;
    request.folder = CloseFolderOf(company, competencia);
    request.redo = redo;
    return request;
}

std::string PasswordFileRefusal(const std::string& path)
{
    struct stat status {};
    // lstat does not follow a link, so a symlink named senha.txt is refused below as not a plain
    // file.
    if (::lstat(path.c_str(), &status) != 0)
        return "Não foi possível ler \"" + path + "\": " + spreadsheet::SystemReason(errno) + ".";
    if (!S_ISREG(status.st_mode))
        return "\"" + path + "\" não é um arquivo comum: a senha do certificado fica num arquivo só do dono.";
    // The mask keeps the setuid, setgid and sticky bits too, so only exactly 0600 passes: a mode
    // of 0640 or 0400 gives a refusal showing "0640" or "0400".
    if ((status.st_mode & 07777) != 0600) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return "\"" + path + "\" tem as permissões " + mode +
               "; a senha do certificado só é lida de um arquivo com permissões 0600 (chmod 600).";
    }
    return {};
}

} // namespace quorrin::carteira
