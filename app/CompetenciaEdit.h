#pragma once

#include "PlainEdit.h"

// The competência on the page "Folha", typed as in the close dialog: a masked MM/AAAA
// field where "062026" becomes 06/2026. A month that cannot be is told when the field is
// left, and the focus comes back to it. A card's text that does not fit the mask (read
// from a workbook typed elsewhere) is shown as it is, unmasked, so nothing of it is lost.
class CompetenciaEdit : public PlainEdit {
    Q_OBJECT

public:
    explicit CompetenciaEdit(QWidget* parent = nullptr);

    void setProgramText(const QString& text) override;
    // "" for a blank field, never the mask's lone "/".
    QString programText() const override;

private:
    void check();
    void setMasked(bool masked);
};
