#pragma once

#include "timecard/CellGrid.h"
#include "timecard/MonthCard.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class CardGrid;
class CompetenciaEdit;
class PlainEdit;
class QGroupBox;
class QLabel;
class QScrollArea;

// The page "Folha": the card's identification, the month and the payroll parameters,
// the apuração's settings, and the month's payroll values worked out from them, the
// salary of the page "Valores" and the card's days. The page only shows: the window
// reads its fields into the card and hands the card back to be shown. It is taller than
// the window's pages and scrolls: the lines first, the settings, set once a worker,
// below. Tests find its controls by object name.
class FolhaPage : public QWidget {
    Q_OBJECT

public:
    explicit FolhaPage(QWidget* parent = nullptr);

    // The fields in the order Tab visits them.
    QList<QWidget*> fields() const;

    // Shows the check digits, the month's days and the payroll of the card; the fields
    // themselves are written by the window with all its others.
    void showCard(const quorrin::MonthCard& card);

signals:
    // The operator changed the text of a field.
    void edited();

private:
    void showChecks(const quorrin::FolhaFields& folha);
    void showPayroll(const quorrin::MonthCard& card);

    quorrin::CellGrid payroll_;
    // Each payroll line's memória de cálculo, the tip over its row.
    std::vector<QString> payrollTips_;

    // What scrolls, and the page's content inside it.
    QScrollArea* sbFolha;
    QWidget* FolhaContent;

    // Identification: group "Identificação".
    QGroupBox* gbidentificacao;
    QLabel* lblEmpresa; // "Empresa"
    PlainEdit* edtEmpresa;
    QLabel* lblCnpj; // "CNPJ"
    PlainEdit* edtCnpj;
    QLabel* lblCnpjConferido; // "válido" or "inválido"
    QLabel* lblTrabalhador; // "Trabalhador"
    PlainEdit* edtTrabalhador;
    QLabel* lblCpf; // "CPF/PIS"
    PlainEdit* edtCpf;
    QLabel* lblCpfConferido; // "válido" or "inválido"

    // The month and the parameters: group "Mês e parâmetros".
    QGroupBox* gbparametros;
    QLabel* lblCompetencia; // "Competência"
    CompetenciaEdit* edtCompetencia;
    QLabel* lblDivisor; // "Divisor (horas)"
    PlainEdit* edtDivisor;
    QLabel* lblAdicional; // "Adicional noturno %"
    PlainEdit* edtAdicional;
    QLabel* lblFeriados; // "Feriados do mês"
    PlainEdit* edtFeriados;
    QLabel* lblDiasUteis; // "Dias úteis"
    QLabel* DiasUteis; // their count
    QLabel* lblDomingos; // "Domingos e feriados"
    QLabel* DomingosFeriados; // their count

    // The payroll lines and why values are missing.
    CardGrid* StringGrid3;
    QLabel* lblAviso;

    // The apuração: group "Apuração", the tolerance of the markings, the night's
    // prolongation and the contractual schedule, Seg to Dom (edtHorarioSeg … edtHorarioDom).
    QGroupBox* gbapuracao;
    QLabel* lblToleranciaMarcacao; // "Tolerância por marcação (min)"
    PlainEdit* edtToleranciaMarcacao;
    QLabel* lblToleranciaDiaria; // "Tolerância diária (min)"
    PlainEdit* edtToleranciaDiaria;
    QLabel* lblProrrogacao; // "Prorrogação do horário noturno"
    PlainEdit* edtProrrogacao;
    QLabel* lblHorario; // "Horário contratual"
    std::array<QLabel*, 7> lblHorarioDia; // "Seg" … "Dom"
    std::array<PlainEdit*, 7> edtHorario;
    QLabel* lblToleranciaIntervalo; // "Tolerância do intervalo (min)"
    PlainEdit* edtToleranciaIntervalo;
};
