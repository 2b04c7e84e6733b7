#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

// The ways the window tells the operator something, all modal and captioned with the
// application title: the informational box (no icon), the error box (stop icon, a full
// stop after a message that ends in a letter or a digit), and the question before work
// could be lost ("Sim" and "Não", the safe "Não" the default and what Escape answers).
//
// Tests answer a box without a real modal dialog: setNextAnswer() makes the next box
// return that answer at once without showing. Every box, shown or answered, is kept in
// a record that tests read and clear.
class MessageBox {
public:
    enum class Kind { Information, Error, Question };

    struct Shown {
        Kind kind;
        QString caption;
        QString text; // as shown: line breaks as "\n", the error's full stop added

        bool operator==(const Shown&) const = default;
    };

    static QMessageBox::StandardButton information(QWidget* parent, const QString& text);
    static QMessageBox::StandardButton error(QWidget* parent, const QString& text);
    // True when the operator answers "Sim".
    static bool confirm(QWidget* parent, const QString& text);

    // The error box's text: a full stop is added when the message's last character has
    // a greater code than ".", so "!", ")" and "." end a message as they stand.
    static QString errorText(const QString& message);
    // A carriage return, alone or before a line feed, starts a new line as "\n" does.
    static QString lines(const QString& text);

    static void setNextAnswer(QMessageBox::StandardButton button);
    static const QList<Shown>& shown();
    static void clearShown();

private:
    static QMessageBox::StandardButton show(QWidget* parent, Kind kind, const QString& text);
};
