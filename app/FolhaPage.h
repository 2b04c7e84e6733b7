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
// into the card and hands the card back to be shown. Tests find its controls by
// object name.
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
    PlainEdit* edtCompetencia;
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
};
