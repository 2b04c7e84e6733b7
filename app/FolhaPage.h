#pragma once

#include "timecard/CellGrid.h"
#include "timecard/MonthCard.h"

#include <QList>
#include <QWidget>

class CardGrid;
class PlainEdit;
class QGroupBox;
class QLabel;

// The page "Folha": the card's identification, the month and the payroll parameters,
// and the month's payroll values worked out from them, the salary of the page
// "Valores" and the month totals. The page only shows: the window reads its fields
// into the card and hands the card back to be shown.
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
