#pragma once

#include <QLineEdit>

#include <string>
#include <string_view>

// A masked time field: eight positions "HH:MM:SS" with fixed separators, the hour
// tens optional and the other five digit positions required. A blank position shows
// "_" and reads as a space, so a blank field reads "  :  :  ".
class MaskedTimeEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedTimeEdit(QWidget* parent = nullptr);

    // What the program reads: always eight characters.
    std::string clockText() const;
    // What the program writes: cut at the separators, each part right-aligned in its
    // two positions. Never counts as a change by the operator.
    void setClockText(std::string_view text);

signals:
    // The field got the focus.
    void entered();
    // The field lost the focus and may be left (the field's exit handler runs on this).
    void exited();
    // The operator changed the field and left a required position blank: the field
    // keeps the focus and the window shows this message in the error box.
    void rejectedExit(const QString& message);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showReading();

    std::string reading_;
};
