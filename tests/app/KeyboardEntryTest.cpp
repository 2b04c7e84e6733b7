#include "EnterKeyNavigator.h"
#include "MaskedTimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <map>
#include <memory>
#include <string>

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString kIncomplete = QStringLiteral("Invalid input value.  Use escape key to abandon changes");

// Keys of a typing script: capitals are editing keys, anything else is typed as is.
const std::map<char, std::pair<Qt::Key, Qt::KeyboardModifiers>> kScriptKeys = {
    {'B', {Qt::Key_Backspace, {}}},
    {'D', {Qt::Key_Delete, {}}},
    {'H', {Qt::Key_Home, {}}},
    {'E', {Qt::Key_End, {}}},
    {'L', {Qt::Key_Left, {}}},
    {'R', {Qt::Key_Right, {}}},
    {'S', {Qt::Key_Escape, {}}},
    {'V', {Qt::Key_V, Qt::ControlModifier}},
    {'X', {Qt::Key_X, Qt::ControlModifier}},
    {'Z', {Qt::Key_Z, Qt::ControlModifier}},
};

QWidget* Focused() { return QApplication::focusWidget(); }

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    ASSERT_NE(Focused(), nullptr);
    QTest::keyClick(Focused(), key, modifiers);
}

void Type(const std::string& script)
{
    for (char c : script) {
        ASSERT_NE(Focused(), nullptr);
        if (auto key = kScriptKeys.find(c); key != kScriptKeys.end())
            QTest::keyClick(Focused(), key->second.first, key->second.second);
        else
            QTest::keyClick(Focused(), c);
    }
}

void Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Whether any of the watched widgets saw the focus come or go.
class FocusSpy : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen = seen || event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
        return false;
    }
};

// A plain edit, the masked field, another plain edit and a button, in that tab order,
// with Enter moving on from the edits and the field.
struct FieldWindow {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    MaskedTimeEdit* field = new MaskedTimeEdit(&window);
    QLineEdit* after = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    EnterKeyNavigator enter;
    FocusSpy others;
    QStringList rejections;
    int exits = 0;
    int clicks = 0;

    FieldWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : {static_cast<QWidget*>(before), static_cast<QWidget*>(field),
                                static_cast<QWidget*>(after), static_cast<QWidget*>(button)})
            layout->addWidget(widget);
        EnterKeyNavigator::letButtonsTakeEnter(&window);
        enter.installOn({before, field, after});
        for (QWidget* widget :
             {static_cast<QWidget*>(before), static_cast<QWidget*>(after), static_cast<QWidget*>(button)})
            widget->installEventFilter(&others);
        QObject::connect(field, &MaskedTimeEdit::rejectedExit, &window,
                         [this](const QString& message) { rejections << message; });
        QObject::connect(field, &MaskedTimeEdit::exited, &window, [this] { ++exits; });
        QObject::connect(button, &QPushButton::clicked, &window, [this] { ++clicks; });
        Show(window);
    }

    // The field reached with Tab from the edit before it.
    void tabIntoField()
    {
        before->setFocus();
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), field);
    }

    // The point where a click puts the caret in front of the character at `index`.
    QPoint pointBefore(int index) const
    {
        const int y = field->height() / 2;
        for (int x = 0; x < field->width(); ++x)
            if (field->cursorPositionAt(QPoint(x, y)) == index)
                return QPoint(x, y);
        ADD_FAILURE() << "no point for index " << index;
        return {};
    }
};

TEST(MaskedTimeEdit, ShowsBlankPositionsAsUnderscoresAndReadsThemAsSpaces)
{
    const struct {
        const char* written;
        const char* shown;
        const char* read;
    } cases[] = {
        {"7:30:00", "_7:30:00", " 7:30:00"},
        {"08:00", "08:00:__", "08:00:  "},
        {"", "__:__:__", "  :  :  "},
        {"00:00:00", "00:00:00", "00:00:00"},
    };
    MaskedTimeEdit field;
    for (const auto& c : cases) {
        field.setClockText(c.written);
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.written;
        EXPECT_EQ(field.clockText(), c.read) << c.written;
    }
}

// Keys typed into "12:34:56" reached with Tab, so that the whole time is selected.
TEST(MaskedTimeEdit, TypingOverwritesPositionByPosition)
{
    const struct {
        const char* keys;
        const char* read;
        const char* clipboard = "";
    } cases[] = {
        {"073000", "07:30:00"},      {"0730", "07:30:  "},       {"0730001", "07:30:00"}, // behind the last position no
                                                                                          // digit is taken
        {"0a7x30", "07:30:  "}, // letters refused
        {"1:2", "1 :2 :  "}, // the separator jumps to the next group
        {":15:30", "  :15:30"}, // ...but not behind the last separator
        {"073000HD", " 7:30:00"}, // Delete on the hour tens
        {"073000HRB", " 7:30:00"},   {"073000LLB", "07:3 :00"}, // Backspace steps over the separator
        {"HRR9", "12:94:56"},        {"D", "  :  :  "},          {"LD", " 2:34:56"},          {"E5", "12:34:56"},
        {"EB", "12:34:5 "},          {"0730Z", "07:30:  "}, // no undo history behind the rules
        {"9S", "12:34:56"}, // Escape gives back the text the field had on entry
        {"9S073000", "07:30:00"}, // ...selected again, ready to be typed over
        {"HRRS9", "12:94:56"}, // Escape on an unchanged field does nothing
        {"V", "1 :3 :  ", "1a:3b"}, // pasted non-digits leave their positions blank
        {"V", "07:30:00", "073000"}, {"V", "12:45:  ", "12:45"}, {"HRRV", "12:9 :96", "9x9"}, {"XV", "12:34:56"},
        {"X", "  :  :  "},
    };
    for (const auto& c : cases) {
        FieldWindow w;
        w.field->setClockText("12:34:56");
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        w.tabIntoField();
        Type(c.keys);
        EXPECT_EQ(w.field->clockText(), c.read) << c.keys << " pasting " << c.clipboard;
    }
}

TEST(MaskedTimeEdit, KeyboardArrivalSelectsTheWholeTime)
{
    const std::pair<const char*, std::function<void(FieldWindow&)>> arrivals[] = {
        {"Tab", [](FieldWindow& w) { w.tabIntoField(); }},
        {"Enter",
         [](FieldWindow& w) {
             w.before->setFocus();
             Press(Qt::Key_Return);
         }},
        {"Shift+Tab",
         [](FieldWindow& w) {
             w.after->setFocus();
             Press(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"program", [](FieldWindow& w) { w.field->setFocus(); }},
    };
    for (const auto& [name, arrive] : arrivals) {
        FieldWindow w;
        w.field->setClockText("12:34:56");
        arrive(w);
        ASSERT_EQ(Focused(), w.field) << name;
        Type("073000");
        EXPECT_EQ(w.field->clockText(), "07:30:00") << name;
    }
}

TEST(MaskedTimeEdit, ClickPutsTheCaretOnTheClickedPosition)
{
    const struct {
        int index;
        const char* read;
    } cases[] = {
        {0, "92:34:56"},
        {4, "12:39:56"},
        {2, "12:94:56"}, // on a separator: the next digit position
        {8, "12:34:56"}, // behind the last position no digit is taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("clique na posição " + std::to_string(c.index));
        FieldWindow w;
        w.field->setClockText("12:34:56");
        w.before->setFocus();
        QTest::mouseClick(w.field, Qt::LeftButton, {}, w.pointBefore(c.index));
        ASSERT_EQ(Focused(), w.field);
        Type("9");
        EXPECT_EQ(w.field->clockText(), c.read) << c.index;
    }
}

TEST(MaskedTimeEdit, EditMenuFollowsTheTypingRules)
{
    FieldWindow w;
    w.field->setClockText("12:34:56");
    w.tabIntoField();
    QGuiApplication::clipboard()->setText(QStringLiteral("ab:12"));
    std::unique_ptr<QMenu> menu(w.field->createEditMenu(nullptr));
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Colar"))
            action->trigger();
    EXPECT_EQ(w.field->clockText(), "  :12:  ");
}

// Every way of leaving: the incomplete "08" keeps the focus with the caret on the minute
// tens and the message; after Escape the same way leaves freely. A key refused this way
// never moves the focus at all, so the widget it aimed at runs no focus handler.
TEST(MaskedTimeEdit, ChangedIncompleteFieldCannotBeLeft)
{
    const struct {
        const char* name;
        std::function<void(FieldWindow&)> leave;
        bool focusNeverMoves;
    } leaves[] = {
        {"Enter", [](FieldWindow&) { Press(Qt::Key_Return); }, true},
        {"keypad Enter", [](FieldWindow&) { Press(Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"Tab", [](FieldWindow&) { Press(Qt::Key_Tab); }, true},
        {"Shift+Tab", [](FieldWindow&) { Press(Qt::Key_Backtab, Qt::ShiftModifier); }, true},
        {"click on a button", [](FieldWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); }, false},
        {"click on an edit", [](FieldWindow& w) { QTest::mouseClick(w.after, Qt::LeftButton); }, false},
        {"program", [](FieldWindow& w) { w.after->setFocus(); }, false},
    };
    for (const auto& [name, leave, focusNeverMoves] : leaves) {
        FieldWindow w;
        w.field->setFocus();
        Type("08H"); // the caret away from the blank minute tens
        w.others.seen = false;
        leave(w);
        EXPECT_EQ(Focused(), w.field) << name;
        if (focusNeverMoves) {
            EXPECT_FALSE(w.others.seen) << name;
        }
        EXPECT_EQ(w.rejections, QStringList{kIncomplete}) << name;
        EXPECT_EQ(w.exits, 0) << name;
        EXPECT_EQ(w.clicks, 0) << name;
        Type("3");
        EXPECT_EQ(w.field->clockText(), "08:3 :  ") << name;

        Type("S");
        EXPECT_EQ(w.field->clockText(), "  :  :  ") << name;
        leave(w);
        EXPECT_NE(Focused(), w.field) << name;
        EXPECT_EQ(w.rejections.size(), 1) << name;
        EXPECT_EQ(w.exits, 1) << name;
    }
}

// The window answers the refusal with a modal error box, which takes the focus from the
// field while it is open; once it is closed the field is still in charge.
TEST(MaskedTimeEdit, ErrorBoxOnRefusalLeavesTheFieldInCharge)
{
    const std::pair<const char*, std::function<void(FieldWindow&)>> leaves[] = {
        {"Enter", [](FieldWindow&) { Press(Qt::Key_Return); }},
        {"click on a button", [](FieldWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); }},
    };
    for (const auto& [name, leave] : leaves) {
        FieldWindow w;
        QObject::connect(w.field, &MaskedTimeEdit::rejectedExit, &w.window, [&w](const QString& message) {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorrin"), message, QMessageBox::Ok, &w.window);
            QTimer::singleShot(0, &box, &QMessageBox::accept);
            box.exec();
        });
        w.field->setFocus();
        Type("08");
        leave(w);
        Show(w.window); // the window is active again once the box is gone
        EXPECT_EQ(Focused(), w.field) << name;
        EXPECT_EQ(w.rejections, QStringList{kIncomplete}) << name;
        EXPECT_EQ(w.exits, 0) << name;
        EXPECT_EQ(w.clicks, 0) << name;
        Type("3");
        EXPECT_EQ(w.field->clockText(), "08:3 :  ") << name;
    }
}

TEST(MaskedTimeEdit, FieldWithoutOperatorChangesOrCompleteLeavesFreely)
{
    const std::pair<const char*, std::function<void(FieldWindow&)>> states[] = {
        {"untouched blank", [](FieldWindow&) {}},
        {"written by the program", [](FieldWindow& w) { w.field->setClockText("08"); }},
        {"typed whole", [](FieldWindow&) { Type("073000"); }},
        {"hour tens blank", [](FieldWindow&) { Type("073000HD"); }},
        {"changed, then written by the program",
         [](FieldWindow& w) {
             Type("08");
             w.field->setClockText("9");
         }},
    };
    for (const auto& [name, make] : states) {
        FieldWindow w;
        w.field->setFocus();
        make(w);
        Press(Qt::Key_Return);
        EXPECT_EQ(Focused(), w.after) << name;
        EXPECT_TRUE(w.rejections.isEmpty()) << name;
        EXPECT_EQ(w.exits, 1) << name;
    }
}

// Another window or a pop-up taking the focus for a while is no leave: nothing is
// tested and nothing emitted, and the field is still the changed one afterwards.
TEST(MaskedTimeEdit, FocusLostOutsideTheWindowIsNoLeave)
{
    const std::pair<const char*, std::function<void(FieldWindow&)>> interruptions[] = {
        {"another window",
         [](FieldWindow& w) {
             QWidget other;
             Show(other);
             Show(w.window);
         }},
        {"pop-up menu",
         [](FieldWindow& w) {
             QMenu menu;
             menu.addAction(QStringLiteral("Item"));
             menu.popup(w.field->mapToGlobal(QPoint()));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
             menu.close();
         }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        FieldWindow w;
        w.field->setFocus();
        Type("08");
        interrupt(w);
        EXPECT_EQ(Focused(), w.field) << name;
        EXPECT_TRUE(w.rejections.isEmpty()) << name;
        EXPECT_EQ(w.exits, 0) << name;

        Press(Qt::Key_Return);
        EXPECT_EQ(Focused(), w.field) << name;
        EXPECT_EQ(w.rejections, QStringList{kIncomplete}) << name;
    }
}

TEST(EnterKeyNavigator, EnterMovesAlongTheTabChainSkippingWhatCannotTakeTheFocus)
{
    QWidget window;
    auto* first = new MaskedTimeEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* hidden = new QLineEdit(&window);
    auto* disabledBox = new QGroupBox(&window);
    auto* inDisabledBox = new QLineEdit(disabledBox);
    auto* hiddenPanel = new QWidget(&window);
    auto* inHiddenPanel = new QLineEdit(hiddenPanel);
    auto* clickOnly = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    auto* last = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* widget :
         {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(hidden),
          static_cast<QWidget*>(disabledBox), static_cast<QWidget*>(hiddenPanel), static_cast<QWidget*>(clickOnly),
          static_cast<QWidget*>(button), static_cast<QWidget*>(last)})
        layout->addWidget(widget);
    (new QVBoxLayout(disabledBox))->addWidget(inDisabledBox);
    (new QVBoxLayout(hiddenPanel))->addWidget(inHiddenPanel);
    hidden->hide();
    hiddenPanel->hide();
    disabledBox->setEnabled(false);
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    EnterKeyNavigator enter;
    enter.installOn({first, second, last});
    bool returnReachedAnEdit = false;
    for (QLineEdit* edit : {second, last})
        QObject::connect(edit, &QLineEdit::returnPressed, [&] { returnReachedAnEdit = true; });
    Show(window);

    const std::pair<QWidget*, QWidget*> moves[] = {{first, second}, {second, button}, {last, first}};
    for (const auto& [from, to] : moves) {
        from->setFocus();
        Press(Qt::Key_Return);
        EXPECT_EQ(Focused(), to) << from->metaObject()->className();
    }
    EXPECT_FALSE(returnReachedAnEdit);
}

TEST(EnterKeyNavigator, FocusStaysWhenNoOtherWidgetQualifies)
{
    QWidget window;
    auto* field = new MaskedTimeEdit(&window);
    auto* disabled = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(disabled);
    disabled->setEnabled(false);
    EnterKeyNavigator enter;
    enter.installOn({field});
    Show(window);
    field->setFocus();
    Type("073000");
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), field);
    EXPECT_EQ(field->clockText(), "07:30:00");
}

TEST(EnterKeyNavigator, FocusedButtonTakesEnterAsItsOwnClick)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Return, {}},
        {Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        FieldWindow w;
        w.enter.installOn({w.button});
        w.button->setFocus();
        Press(key, modifiers);
        EXPECT_EQ(w.clicks, 1) << key;
        EXPECT_EQ(Focused(), w.button) << key;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
