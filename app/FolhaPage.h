#pragma once

#include "timecard/CellGrid.h"
#include "timecard/MonthCard.h"

#include <QList>
#include <QWidget>

#include <array>

class CardGrid;
class PlainEdit;
class QGroupBox;
class QLabel;
class QScrollArea;

// The page "Folha": the card's identification, the month and the payroll parameters,
// the apuração's settings, and the month's payroll values worked out from them, the
// salary of the page "Valores" and the card's days. The page only shows: the window
// reads its fields into the card and hands the card back to be shown. It is taller than
// the window's pages and scrolls: the lines first, the settings, set once a worker, below.
class FolhaPage : public QWidget {
    Q_OBJECT

public:
    explicit FolhaPage(QWidget* parent = nullptr);

    // Identification.
    QGroupBox* gbidentificacao;
    QLabel* lblEmpresa;
    PlainEdit* edtEmpresa;
    QLabel* lblCnpj;
    PlainEdit* edtCnpj;
    QLabel* lblCnpjConferido;
    QLabel* lblTrabalhador;
    PlainEdit* edtTrabalhador;
    QLabel* lblCpf;
    PlainEdit* edtCpf;
    QLabel* lblCpfConferido;

    // The month and the parameters.
    QGroupBox* gbparametros;
    QLabel* lblCompetencia;
    PlainEdit* edtCompetencia;
    QLabel* lblDivisor;
    PlainEdit* edtDivisor;
    QLabel* lblAdicional;
    PlainEdit* edtAdicional;
    QLabel* lblFeriados;
    PlainEdit* edtFeriados;
    QLabel* lblDiasUteis;
    QLabel* DiasUteis;
    QLabel* lblDomingos;
    QLabel* DomingosFeriados;

    // The payroll lines and why values are missing.
    CardGrid* StringGrid3;
    QLabel* lblAviso;

    // The apuração: the tolerance of the markings, the night's prolongation and the
    // contractual schedule, Seg to Dom.
    QGroupBox* gbapuracao;
    QLabel* lblToleranciaMarcacao;
    PlainEdit* edtToleranciaMarcacao;
    QLabel* lblToleranciaDiaria;
    PlainEdit* edtToleranciaDiaria;
    QLabel* lblProrrogacao;
    PlainEdit* edtProrrogacao;
    QLabel* lblHorario;
    std::array<QLabel*, 7> lblHorarioDia;
    std::array<PlainEdit*, 7> edtHorario;

    // What scrolls, and the page's content inside it.
    QScrollArea* sbFolha;
    QWidget* FolhaContent;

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
};
