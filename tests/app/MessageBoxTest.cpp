/*
 * Checks the MessageBox helpers in two ways. The first is through the record that
 * MessageBox::shown() keeps of each box, with the answer supplied ahead by setNextAnswer so that
 * no dialog waits. The second is through real modal boxes, which a zero-delay timer inspects and
 * closes from inside their own event loop. errorText is checked on its own for when it appends a
 * full stop. The MessageBoxRecord fixture empties the record before and after each test, so the
 * counts in one test never include boxes shown by another.
 */
#include "MessageBox.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// One errorText case: the message passed in and the text expected back.
struct FullStopCase {
    const char* message;
    const char* shown;
};

// Prints only the input message, so a failing parameter is named in the gtest output by what was
// passed in.
void PrintTo(const FullStopCase& c, std::ostream* out) { *out << '"' << c.message << '"'; }

class ErrorFullStop : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorFullStop, IsAddedAfterACharacterAboveTheFullStop)
{
    // The last code point is compared with '.' (U+002E). "Dia 1" ends in '1' (U+0031), which is
    // above it, so a stop is added. '!' (U+0021) and ')' (U+0029) lie below it, so those messages
    // come back unchanged. An empty message stays empty.
    EXPECT_EQ(MessageBox::errorText(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorFullStop,
    ::testing::Values(FullStopCase{"'  ' is not a valid integer value", "'  ' is not a valid integer value."},
                      FullStopCase{"Dia 1", "Dia 1."}, FullStopCase{"Jornada inválida!", "Jornada inválida!"},
                      FullStopCase{"(fim)", "(fim)"}, FullStopCase{"fim.", "fim."},
                      FullStopCase{"vírgula,", "vírgula,"}, // ',' is below '.'
                      FullStopCase{"barra/", "barra/."}, // '/' is just above '.'
                      FullStopCase{"está", "está."}, // the code point, not a byte
                      FullStopCase{"", ""}));

class MessageBoxRecord : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::clearShown(); }
    void TearDown() override { MessageBox::clearShown(); }
};

TEST_F(MessageBoxRecord, AnsweredBoxesAreRecordedAsShownWithTheirLines)
{
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The three line-break forms in the input, "\r", "\r\n" and "\n", each come back as a single
    // "\n" in the record, as the expected list below shows.
    EXPECT_EQ(MessageBox::information(nullptr, QStringLiteral("um\rdois\r\ntrês\nquatro")), QMessageBox::Ok);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    EXPECT_EQ(MessageBox::error(nullptr, QStringLiteral("'abc' is not a valid floating point value")), QMessageBox::Ok);

    // Both kinds share the same caption; only the error text gains the full stop.
    const QList<MessageBox::Shown> expected = {
        {MessageBox::Kind::Information, QStringLiteral("Quorrin - Belvarin"), QStringLiteral("um\ndois\ntrês\nquatro")},
        {MessageBox::Kind::Error, QStringLiteral("Quorrin - Belvarin"),
         QStringLiteral("'abc' is not a valid floating point value.")},
    };
    EXPECT_EQ(MessageBox::shown(), expected);
    MessageBox::clearShown();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// The real dialogs, closed the way an operator would close them.
TEST_F(MessageBoxRecord, RealBoxesHaveOneOkButtonThatEscapeCloses)
{
    struct Seen {
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool okIsDefaultAndEscape = false;
        QString text;
    };
    // The timer is armed before the blocking call, so its zero-delay lambda runs inside the modal
    // box's event loop, while activeModalWidget() is that box. The ASSERT in the lambda only
    // leaves the lambda, not the test.
    auto inspectAndEscape = [](Seen* seen) {
        QTimer::singleShot(0, [seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen->caption = box->windowTitle();
            seen->icon = box->icon();
            seen->buttons = static_cast<int>(box->buttons().size());
            // True only when the default button, the Escape button and the button labelled "OK"
            // are one and the same.
            seen->okIsDefaultAndEscape =
                static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Ok) &&
                box->escapeButton() == box->button(QMessageBox::Ok) &&
                box->button(QMessageBox::Ok)->text() == QStringLiteral("OK");
            seen->text = box->text();
            // Escape ends the box's event loop, which lets the MessageBox call that opened it
            // return.
            QTest::keyClick(box, Qt::Key_Escape);
        });
    };

    Seen information;
    inspectAndEscape(&information);
    MessageBox::information(nullptr, QStringLiteral("Digite o DIA!"));
    EXPECT_EQ(information.caption, QStringLiteral("Quorrin - Belvarin"));
    // An information box carries no icon, while the error box below carries the Critical one.
    EXPECT_EQ(information.icon, QMessageBox::NoIcon);
    EXPECT_EQ(information.buttons, 1);
    EXPECT_TRUE(information.okIsDefaultAndEscape);
    EXPECT_EQ(information.text, QStringLiteral("Digite o DIA!"));

    Seen error;
    inspectAndEscape(&error);
    MessageBox::error(nullptr, QStringLiteral("'  :  :  ' is not a valid time"));
    EXPECT_EQ(error.caption, QStringLiteral("Quorrin - Belvarin"));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.buttons, 1);
    EXPECT_TRUE(error.okIsDefaultAndEscape);
    EXPECT_EQ(error.text, QStringLiteral("'  :  :  ' is not a valid time."));
}

// The question before work could be lost: Enter and Escape keep it, only "Sim" lets it
// go.
TEST_F(MessageBoxRecord, QuestionKeepsTheWorkUnlessTheAnswerIsSim)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        bool letGo;
    };
    const Case cases[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"Sim", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda fills this list while confirm() blocks in the same iteration, so it is
        // complete before it is sorted and checked.
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Quorrin - Belvarin"));
            EXPECT_EQ(box->text(), QStringLiteral("Sair sem salvar?"));
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // With "Não" as the default, Enter gives the same answer as Escape and keeps the work.
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
            c.answer(box);
        });
        // confirm() returns true only when the Yes button is clicked.
        EXPECT_EQ(MessageBox::confirm(nullptr, QStringLiteral("Sair sem salvar?")), c.letGo);
        // Sorted so that the check does not depend on the order in which the box lays out its
        // buttons.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    }
    // Every question is recorded, the declined ones too, so the three cases leave three entries.
    EXPECT_EQ(MessageBox::shown().size(), static_cast<qsizetype>(std::size(cases)));
    EXPECT_EQ(MessageBox::shown().value(0).kind, MessageBox::Kind::Question);
}

} // namespace

// A box of a short message is still wide enough for its title bar to show the caption
// whole beside the window's buttons, whichever kind of box it is.
TEST_F(MessageBoxRecord, ShortMessagesKeepTheCaptionWhole)
{
    const std::function<void()> shows[] = {
        [] { MessageBox::information(nullptr, QStringLiteral("Digite o DIA!")); },
        [] { MessageBox::error(nullptr, QStringLiteral("Erro")); },
        [] { MessageBox::confirm(nullptr, QStringLiteral("Sair?")); },
    };
    for (const auto& show : shows) {
        int width = 0;
        int caption = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The title bar's own font is not read; the caption is measured in the box's font made
            // bold.
            QFont bold = box->font();
            bold.setBold(true);
            caption = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            width = box->width();
            // reject() closes the box, so the show() call waiting below returns.
            box->reject();
        });
        show();
        // For example, a caption 150 pixels wide needs a box at least 250 wide, leaving 100 pixels
        // for the window's buttons beside it.
        EXPECT_GE(width, caption + 100);
    }
}
