#pragma once

#include <QLineEdit>

#include <string>
#include <string_view>

class QMenu;

// A masked time field: eight positions "HH:MM:SS" with fixed separators, the hour
// tens optional and the other five digit positions required. A blank position shows
// "_" and reads as a space, so a blank field reads "  :  :  ".
//
// The operator types over the positions: the caret always stands on a digit position
// (shown selected) or behind the last one, digits replace what is there, ":" jumps to
// the next group, Backspace and Delete blank. A field the operator changed cannot be
// left while a required position is blank; Escape gives back the text it had when it
// got the focus.
class MaskedTimeEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedTimeEdit(QWidget* parent = nullptr);

    // What the program reads: always eight characters.
    std::string clockText() const;
    // What the program writes: cut at the separators, each part right-aligned in its
    // two positions. Never counts as a change by the operator.
    void setClockText(std::string_view text);

    // Whether the field may lose the focus now: untouched by the operator since it got
    // the focus, or with every required position filled.
    bool mayLeave() const;
    // The test on leaving: when the field may not be left, it beeps, puts the caret on
    // the first blank required position, emits rejectedExit() and answers false.
    bool checkLeave();

    // The field's edit menu (cut, copy, paste, delete, select all), every command
    // going through the typing rules. Shown on a right click.
    QMenu* createEditMenu(QWidget* parent);

    static const QString& incompleteMessage();

signals:
    // The field got the focus.
    void entered();
    // The field lost the focus and may be left (the field's exit handler runs on this).
    void exited();
    // The operator changed the field and left a required position blank: the field
    // keeps the focus and the window shows this message in the error box.
    void rejectedExit(const QString& message);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool handleEditKey(QKeyEvent* event);
    bool handleMoveKey(QKeyEvent* event);
    void typeCharacter(char32_t character);
    void typeDigit(char32_t digit);
    void jumpToNextGroup();
    void backspace();
    void deleteSelection();
    void paste(const QString& text);
    void copy() const;
    void cut();
    void restoreEntryText();

    bool hasRangeSelection() const;
    bool hasSelectedPositions() const;
    QString selectedPositionsText() const;
    void selectAllPositions();
    void placeCaret(int position);
    void blankRange();
    void markChanged();
    int firstBlankRequired() const;
    void takeFocusBack(Qt::FocusReason lostTo);

    void showReading();
    int shownIndex(int position) const;
    int positionAtShownIndex(int index) const;

    // Eight code points; a blank digit position holds a space.
    std::u32string positions_;
    char32_t& at(int position) { return positions_[static_cast<std::size_t>(position)]; }
    char32_t at(int position) const { return positions_[static_cast<std::size_t>(position)]; }
    // The caret's position (0 to 8, 8 being behind the last), and the end of a
    // selection of several positions starting at the caret (-1 when there is none).
    int caret_ = 0;
    int rangeEnd_ = -1;

    std::u32string entryText_;
    bool changed_ = false;
    // Between a real entry and a real leave; a pop-up or another window taking the
    // focus for a while is neither.
    bool inside_ = false;
    bool reclaiming_ = false;
    // After a click elsewhere was refused, the press of that click is not delivered.
    bool swallowPress_ = false;
};
