#pragma once

#include "spreadsheet/Workbook.h"

#include <string>
#include <vector>

// A small registry built in the test as an office types it: every cell through
// Sheet::typeText, so that a whole number becomes a number cell (and a CPF loses its
// leading zeros) exactly as in a spreadsheet.
namespace quorrin::testing {

using Rows = std::vector<std::vector<std::string>>;

struct RegistryBook {
    Rows company = {
        {"Campo", "Valor"},
        {"Razão social", "Padaria Estrela Ltda"},
        {"CNPJ ou CPF", "11.222.333/0001-81"},
        {"Dia inicial do período", "21"},
        {"Feriados locais", "25/01, 09/07"},
        {"Outros feriados", "17/02/2026"},
        {"Código HE 50 %", "150"},
    };
    Rows workers = {
        {"Identificador", "CPF", "PIS", "Matrícula", "Nome", "Cargo", "Admissão", "Desligamento", "Salário", "Divisor",
         "Horário"},
        {"529.982.247-25", "529.982.247-25", "", "1", "Maria da Silva", "Caixa", "02/01/2024", "", "2.500,00", "",
         "ADM"},
        {"12052613384", "01234567890", "120.52613.38-4", "2", "João Souza", "Vigia", "10/06/2026", "", "3100", "180",
         "NOT"},
    };
    Rows schedules = {
        {"Código", "Descrição", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"},
        {"ADM", "Administrativo", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48",
         "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "Folga", "DSR"},
        {"NOT", "Vigia noturno", "22:00-05:00", "22:00-05:00", "22:00-05:00", "22:00-05:00", "22:00-05:00", "DSR",
         "Folga"},
    };

    // Sheets a registry may leave out: written only when they have rows.
    Rows afastamentos;
    Rows reasons;
    // The sheet "Faixas de horas extras", written only when given.
    Rows bands;

    spreadsheet::Workbook book() const
    {
        spreadsheet::Workbook book;
        book.firstSheet().setName("Empresa");
        Fill(book.firstSheet(), company);
        Fill(book.addSheet("Funcionários"), workers);
        Fill(book.addSheet("Horários"), schedules);
        if (!afastamentos.empty())
            Fill(book.addSheet("Afastamentos"), afastamentos);
        if (!reasons.empty())
            Fill(book.addSheet("Motivos"), reasons);
        if (!bands.empty())
            Fill(book.addSheet("Faixas de horas extras"), bands);
        return book;
    }

    static void Fill(spreadsheet::Sheet& sheet, const Rows& rows)
    {
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                sheet.typeText(static_cast<int>(row) + 1, static_cast<int>(column) + 1, rows[row][column]);
    }
};

} // namespace quorrin::testing
