/*
 * Reads what a close left in a company's folder and turns it into the company's carteira line.
 * ReadCloseSummary opens only the resumo workbook, within the columns and rows it needs, counts
 * the worker rows above the "Total" row and takes that row's review-day total. StatusOf first
 * gathers the folder's and the registry's problems and returns Refused when there is any, then
 * picks ToReview, AejSigned or Closed from the summary, or leaves NotClosed when there is none.
 * CompanyStatus::line writes the result as one semicolon-separated row.
 */
#include "Situation.h"

#include "assinatura/Signature.h"
#include "registry/Period.h"
#include "registry/RegistryReader.h"
#include "spreadsheet/WorkbookFile.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>

namespace quorrin::carteira {

namespace fs = std::filesystem;

namespace {

// The resumo's columns read: the matrícula, where the totals row says "Total", and the
// days to review.
constexpr int kFirstColumn = 1;
constexpr int kReviewDaysColumn = 9;

// Keeps a text inside its own field of line(): "Padaria; Filial" becomes "Padaria, Filial".
std::string Field(std::string text)
{
    std::replace(text.begin(), text.end(), ';', ',');
    return text;
}

// Whether the close in `folder` left its AEJ signed beside it. A close writes the AEJ of
// its one period and removes a signature that no longer signs it.
bool AejSigned(const std::string& folder)
{
    std::error_code error;
    // Stops at the first AEJ_*.txt whose signature file exists; a folder that cannot be listed
    // counts as unsigned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.starts_with("AEJ_") && name.ends_with(".txt") &&
            fs::is_regular_file(assinatura::SignaturePath(it->path().string()), ignored))
            return true;
    }
    return false;
}

} // namespace

std::string_view SituationText(Situation situation)
{
    switch (situation) {
    case Situation::NotClosed:
        return "sem fechamento";
    case Situation::Closed:
        return "fechado";
    case Situation::ToReview:
        return "a revisar";
    case Situation::AejSigned:
        return "AEJ assinado";
    case Situation::Refused:
        return "recusado";
    }
    return {};
}

std::optional<CloseSummary> ReadCloseSummary(const std::string& folder)
{
    const fs::path path = fs::path(folder) / fechamento::kResumoFile;
    std::error_code error;
    CloseSummary summary;
    // Taken first: a missing resumo fails here and gives no summary; otherwise closedAt is the
    // resumo's modification time.
    summary.closedAt = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    spreadsheet::ReadLimits limits;
    limits.lastColumn = kReviewDaysColumn;
    limits.otherSheets = {"Revisar"};
    // Only the second row of "Revisar" is looked at below, so no more than its first two rows are
    // read.
    limits.otherSheetsLastRow = 2;
    spreadsheet::Workbook book;
    try {
        book = spreadsheet::OpenWorkbook(path.string(), limits);
    } catch (const Error&) {
        return std::nullopt; // no resumo of a finished close
    }
    const spreadsheet::Sheet& resumo = book.firstSheet();
    if (resumo.name() != "Resumo")
        return std::nullopt;
    // Counts each row from the second until the one whose first cell is "Total": with workers in
    // rows 2 to 4 and "Total" in row 5, workers is 3.
    for (int row = 2;; ++row) {
        const spreadsheet::Cell& first = resumo.cell(row, kFirstColumn);
        if (first.kind == spreadsheet::CellKind::Empty)
            return std::nullopt; // a resumo without its totals row is none of ours
        if (first.kind == spreadsheet::CellKind::Text && first.text == "Total") {
            const spreadsheet::Cell& days = resumo.cell(row, kReviewDaysColumn);
            // A total that is not a number, or is negative, leaves reviewDays at 0; a total of 2.6
            // rounds to 3.
            if (days.kind == spreadsheet::CellKind::Number && days.number >= 0)
                summary.reviewDays = static_cast<std::size_t>(std::llround(days.number));
            break;
        }
        ++summary.workers;
    }
    // Any filled cell among the first five columns of its second row marks the close as to review;
    // a resumo without that sheet leaves toReview false.
    if (const spreadsheet::Sheet* review = book.findSheet("Revisar"))
        for (int column = 1; column <= 5 && !summary.toReview; ++column)
            summary.toReview = review->cell(2, column).kind != spreadsheet::CellKind::Empty;
    return summary;
}

std::string CompanyStatus::line() const
{
    // taxId goes in without Field; a refused company in folder "acme" with nothing else known
    // gives "acme;;;;recusado;".
    std::string text = Field(folder) + ';' + Field(name) + ';' + taxId + ';';
    if (workers)
        text += std::to_string(*workers);
    text += ';' + std::string(SituationText(situation)) + ';';
    if (reviewDays)
        text += std::to_string(*reviewDays);
    return text;
}

CompanyStatus StatusOf(const CompanyFolder& company, std::chrono::year_month competencia)
{
    CompanyStatus status;
    status.folder = company.name;
    // The folder's own problems come first, so a company with no AFD is refused even when its
    // registry reads.
    status.refusal = company.problems;
    std::optional<registry::Registry> registry;
    if (!company.registry.empty()) {
        try {
            registry::RegistryResult read = registry::OpenRegistry(company.registry);
            if (read.refused()) {
                status.refusal.push_back("O cadastro \"" + company.registry + "\" foi recusado:");
                // One line each, as the registry's refusal lists them.
                std::istringstream lines(read.message());
                for (std::string line; std::getline(lines, line);)
                    status.refusal.push_back(line);
            }
            else
                registry = std::move(read.registry);
        } catch (const Error& e) {
            // An Error thrown while reading becomes one refusal entry.
            status.refusal.push_back(e.what());
        }
    }
    if (registry) {
        status.name = registry->company.name;
        status.taxId = registry->company.taxId.formatted();
        // Counted only within the competência's period, so a worker who left before it or joined
        // after it is not counted.
        const MonthCalendar period = registry::PeriodCalendar(registry->company, competencia);
        status.workers = static_cast<std::size_t>(
            std::count_if(registry->workers.begin(), registry->workers.end(), [&](const registry::Worker& worker) {
                return worker.employedBetween(period.start(), period.end());
            }));
    }
    if (!status.refusal.empty()) {
        status.situation = Situation::Refused;
        return status;
    }

    const std::string folder = CloseFolderOf(company, competencia);
    const std::optional<CloseSummary> summary = ReadCloseSummary(folder);
    // No finished close: the status stays NotClosed, with the registry's count of workers.
    if (!summary)
        return status;
    status.workers = summary->workers;
    status.reviewDays = summary->reviewDays;
    status.closedAt = summary->closedAt;
    // A pending review comes before a signed AEJ: a close with both is "a revisar".
    if (summary->toReview)
        status.situation = Situation::ToReview;
    else if (AejSigned(folder))
        status.situation = Situation::AejSigned;
    else
        status.situation = Situation::Closed;
    return status;
}

} // namespace quorrin::carteira
