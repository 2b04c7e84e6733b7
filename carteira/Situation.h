#pragma once

#include "Carteira.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a company's month stands, read from its folder and what its close left there.
namespace quorrin::carteira {

enum class Situation {
    NotClosed, // "sem fechamento"
    Closed, // "fechado": nothing for a person
    ToReview, // "a revisar": the resumo's sheet "Revisar" lists something
    AejSigned, // "AEJ assinado": closed, nothing to review, the AEJ and its signature there
    Refused, // "recusado": the registry refused or missing, no clock's file
};

// "sem fechamento", "fechado", "a revisar", "AEJ assinado", "recusado".
std::string_view SituationText(Situation situation);

// What a finished close left in its folder: its resumo.
struct CloseSummary {
    std::size_t workers = 0; // the resumo's rows
    std::size_t reviewDays = 0; // its total of "Dias a revisar"
    bool toReview = false; // its sheet "Revisar" has a row
    std::filesystem::file_time_type closedAt; // when the resumo was written
};

// The resumo of the close in `folder`; none when no close finished there (no resumo,
// or one this program did not write). The resumo is written by every close, from the
// window as from the command line, after the cards and espelhos and only when the
// close was not cancelled, so it tells a finished close.
std::optional<CloseSummary> ReadCloseSummary(const std::string& folder);

// A company's line of the carteira for a competência.
struct CompanyStatus {
    std::string folder; // the company folder's name
    std::string name; // razão social, from the registry; empty when it is refused
    std::string taxId; // "11.222.333/0001-81"
    std::optional<std::size_t> workers; // those the close priced, or, before it, the registry's
    Situation situation = Situation::NotClosed;
    std::optional<std::size_t> reviewDays; // of the close
    std::optional<std::filesystem::file_time_type> closedAt;
    std::vector<std::string> refusal; // why it is "recusado"; a registry's problems name its file

    // "PASTA;RAZAO_SOCIAL;CNPJ;TRABALHADORES;SITUACAO;DIAS_A_REVISAR", a field that cannot
    // be known left empty and a ";" in a text made ",".
    std::string line() const;
};

// The company's line: its registry read (refused: "recusado" with the registry's
// problems), its clocks' folder looked at, then its close of the competência. The
// registry's workers counted are those employed in the period.
CompanyStatus StatusOf(const CompanyFolder& company, std::chrono::year_month competencia);

} // namespace quorrin::carteira
