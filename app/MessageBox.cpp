#include "MessageBox.h"

#include "Application.h"
#include "CoreText.h"

#include "timecalc/Utf8.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QMessageBox::StandardButton nextAnswer = QMessageBox::NoButton;

QList<MessageBox::Shown>& Record()
{
    static QList<MessageBox::Shown> record;
    return record;
}

} // namespace

QMessageBox::StandardButton MessageBox::information(QWidget* parent, const QString& text)
{
    return show(parent, Kind::Information, lines(text));
}

QMessageBox::StandardButton MessageBox::error(QWidget* parent, const QString& text)
{
    return show(parent, Kind::Error, errorText(lines(text)));
}

bool MessageBox::confirm(QWidget* parent, const QString& text)
{
    return show(parent, Kind::Question, lines(text)) == QMessageBox::Yes;
}

QString MessageBox::errorText(const QString& message)
{
    if (quorrin::utf8::LastCodePoint(quorrin::gui::ToCore(message)) > U'.')
        return message + QLatin1Char('.');
    return message;
}

QString MessageBox::lines(const QString& text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton button) { nextAnswer = button; }

const QList<MessageBox::Shown>& MessageBox::shown() { return Record(); }

void MessageBox::clearShown() { Record().clear(); }

namespace {

// Wide enough for the title bar to show the caption whole beside its buttons: a box of
// a short message ("Digite o DIA!") is otherwise narrower than its caption.
void KeepCaptionWhole(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // The window's icon and its three buttons, as title bars draw them.
    constexpr int kTitleBarRoom = 120;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

QMessageBox::StandardButton MessageBox::show(QWidget* parent, Kind kind, const QString& text)
{
    const QString caption = QString::fromUtf8(quorrin::gui::kApplicationTitle);
    Record().append({kind, caption, text});
    if (nextAnswer != QMessageBox::NoButton) {
        const QMessageBox::StandardButton answer = nextAnswer;
        nextAnswer = QMessageBox::NoButton;
        return answer;
    }

    if (kind == Kind::Question) {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        // Enter and Escape keep the work; only a deliberate "Sim" lets it go.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        KeepCaptionWhole(box);
        return box.exec() == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
    }
    QMessageBox box(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // One button that Enter, Space and Escape all close.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    KeepCaptionWhole(box);
    box.exec();
    return QMessageBox::Ok;
}
