#include "MaskedTimeEdit.h"

#include "timecalc/Ascii.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kPositions = 8;
// The positions of the eight that hold digits; the others are the separators.
constexpr bool kDigitPosition[kPositions] = {true, true, false, true, true, false, true, true};
// The hour tens is the one digit position that may stay blank.
constexpr int kOptionalPosition = 0;
constexpr char32_t kSeparator = U':';
constexpr char32_t kBlank = U' ';

bool IsDigitPosition(int position) { return position >= 0 && position < kPositions && kDigitPosition[position]; }

// The first digit position at or after `position`; kPositions when there is none.
int DigitPositionFrom(int position)
{
    while (position < kPositions && !IsDigitPosition(position))
        ++position;
    return position;
}

// The last digit position before `position`; -1 when there is none.
int DigitPositionBefore(int position)
{
    --position;
    while (position >= 0 && !IsDigitPosition(position))
        --position;
    return position;
}

int Utf16Length(char32_t character) { return character > 0xFFFF ? 2 : 1; }

bool IsEditingModifier(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

MaskedTimeEdit::MaskedTimeEdit(QWidget* parent)
    : QLineEdit(parent),
      positions_(quorrin::utf8::Decode(quorrin::kBlankTime)),
      entryText_(positions_)
{
    // Text only ever comes in through the typing rules: no dropping, no dragging out.
    setAcceptDrops(false);
    setDragEnabled(false);
    setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    showReading();
}

std::string MaskedTimeEdit::clockText() const { return quorrin::utf8::Encode(positions_); }

void MaskedTimeEdit::setClockText(std::string_view text)
{
    positions_ = quorrin::utf8::Decode(quorrin::MaskTimeText(text));
    // What the program writes into the focused field is what Escape goes back to.
    if (hasFocus()) {
        entryText_ = positions_;
        changed_ = false;
    }
    showReading();
}

const QString& MaskedTimeEdit::incompleteMessage()
{
    static const QString message = QStringLiteral("Invalid input value.  Use escape key to abandon changes");
    return message;
}

bool MaskedTimeEdit::mayLeave() const { return !changed_ || firstBlankRequired() < 0; }

bool MaskedTimeEdit::checkLeave()
{
    if (mayLeave())
        return true;
    QApplication::beep();
    placeCaret(firstBlankRequired());
    emit rejectedExit(incompleteMessage());
    return false;
}

int MaskedTimeEdit::firstBlankRequired() const
{
    for (int position = 0; position < kPositions; ++position)
        if (IsDigitPosition(position) && position != kOptionalPosition && at(position) == kBlank)
            return position;
    return -1;
}

// ---- Focus -------------------------------------------------------------------------

void MaskedTimeEdit::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    QLineEdit::focusInEvent(event);
    if (reclaiming_) {
        showReading();
        return;
    }
    // Coming back from a pop-up or from another window is not a new entry.
    const bool comingBack = inside_ && (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason);
    if (comingBack) {
        showReading();
        return;
    }
    inside_ = true;
    entryText_ = positions_;
    changed_ = false;
    // A click puts the caret where it lands (the press that follows); any other way in
    // selects the whole time so that six digits replace it.
    if (reason == Qt::MouseFocusReason)
        placeCaret(0);
    else
        selectAllPositions();
    emit entered();
}

void MaskedTimeEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    QLineEdit::focusOutEvent(event);
    if (reclaiming_ || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    if (!mayLeave() && isVisible() && isEnabled()) {
        takeFocusBack(reason);
        return;
    }
    inside_ = false;
    rangeEnd_ = -1;
    showReading();
    emit exited();
}

// Called while the focus is going elsewhere: taking it back here, before the other
// widget gets its focus-in, leaves the operator in this field.
void MaskedTimeEdit::takeFocusBack(Qt::FocusReason lostTo)
{
    reclaiming_ = true;
    setFocus(Qt::OtherFocusReason);
    reclaiming_ = false;
    // The click that tried to leave must not go on to press what it landed on.
    if (lostTo == Qt::MouseFocusReason && !swallowPress_) {
        swallowPress_ = true;
        qApp->installEventFilter(this);
    }
    checkLeave();
}

bool MaskedTimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (swallowPress_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window()) {
            swallowPress_ = false;
            qApp->removeEventFilter(this);
            return widget != this;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

bool MaskedTimeEdit::event(QEvent* event)
{
    // Tab and Shift+Tab leave the field: refused here, the focus never moves.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !IsEditingModifier(key->modifiers()) && !checkLeave())
            return true;
    }
    return QLineEdit::event(event);
}

// ---- Keys --------------------------------------------------------------------------

void MaskedTimeEdit::keyPressEvent(QKeyEvent* event)
{
    if (handleEditKey(event) || handleMoveKey(event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!IsEditingModifier(event->modifiers()) && !text.isEmpty() && text.front().isPrint()) {
        for (char32_t character : text.toUcs4())
            typeCharacter(character);
        event->accept();
        return;
    }
    // Enter, an Escape with nothing to undo, function keys: for the window to handle.
    event->ignore();
}

bool MaskedTimeEdit::handleEditKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste))
        paste(QGuiApplication::clipboard()->text());
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::Cut))
        cut();
    else if (event->matches(QKeySequence::SelectAll))
        selectAllPositions();
    else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        ; // The field keeps no history: Escape is its undo.
    else if (event->key() == Qt::Key_Backspace)
        backspace();
    else if (event->key() == Qt::Key_Delete)
        deleteSelection();
    else if (event->key() == Qt::Key_Escape && changed_)
        restoreEntryText();
    else
        return false;
    return true;
}

bool MaskedTimeEdit::handleMoveKey(QKeyEvent* event)
{
    const bool range = hasRangeSelection();
    switch (event->key()) {
    case Qt::Key_Left:
        placeCaret(range ? caret_ : std::max(DigitPositionBefore(caret_), DigitPositionFrom(0)));
        return true;
    case Qt::Key_Right:
        placeCaret(range ? rangeEnd_ : DigitPositionFrom(std::min(caret_ + 1, kPositions)));
        return true;
    case Qt::Key_Home: placeCaret(DigitPositionFrom(0)); return true;
    case Qt::Key_End: placeCaret(kPositions); return true;
    default: return false;
    }
}

void MaskedTimeEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text is typed like keys; nothing is shown while it is being composed.
    for (char32_t character : event->commitString().toUcs4())
        typeCharacter(character);
    event->accept();
}

// ---- Editing -----------------------------------------------------------------------

void MaskedTimeEdit::typeCharacter(char32_t character)
{
    if (quorrin::IsDigit(character))
        typeDigit(character);
    else if (character == kSeparator)
        jumpToNextGroup();
    else
        QApplication::beep();
}

void MaskedTimeEdit::typeDigit(char32_t digit)
{
    if (DigitPositionFrom(caret_) >= kPositions) {
        QApplication::beep();
        return;
    }
    if (hasRangeSelection())
        blankRange();
    at(caret_) = digit;
    caret_ = DigitPositionFrom(caret_ + 1);
    markChanged();
    showReading();
}

void MaskedTimeEdit::jumpToNextGroup()
{
    int separator = DigitPositionFrom(caret_);
    while (separator < kPositions && IsDigitPosition(separator))
        ++separator;
    if (separator >= kPositions) {
        QApplication::beep();
        return;
    }
    if (hasRangeSelection())
        blankRange();
    placeCaret(DigitPositionFrom(separator + 1));
}

void MaskedTimeEdit::backspace()
{
    if (hasRangeSelection()) {
        blankRange();
    } else {
        const int before = DigitPositionBefore(caret_);
        if (before < 0)
            return;
        at(before) = kBlank;
        caret_ = before;
        markChanged();
    }
    showReading();
}

void MaskedTimeEdit::deleteSelection()
{
    if (hasRangeSelection()) {
        blankRange();
    } else {
        if (caret_ >= kPositions)
            return;
        at(caret_) = kBlank;
        markChanged();
    }
    showReading();
}

// The pasted characters go to the positions from the caret on; the field's separators
// stay, a ":" of the text standing for the one it meets, and whatever is not a digit
// leaves its position blank.
void MaskedTimeEdit::paste(const QString& text)
{
    if (text.isEmpty())
        return;
    if (DigitPositionFrom(caret_) >= kPositions) {
        QApplication::beep();
        return;
    }
    if (hasRangeSelection())
        blankRange();
    int position = caret_;
    for (char32_t character : text.toUcs4()) {
        if (position >= kPositions)
            break;
        if (!IsDigitPosition(position)) {
            ++position;
            if (character == kSeparator)
                continue;
        }
        at(position) = quorrin::IsDigit(character) ? character : kBlank;
        ++position;
    }
    caret_ = DigitPositionFrom(position);
    markChanged();
    showReading();
}

void MaskedTimeEdit::copy() const
{
    if (hasSelectedPositions())
        QGuiApplication::clipboard()->setText(selectedPositionsText());
}

void MaskedTimeEdit::cut()
{
    copy();
    deleteSelection();
}

void MaskedTimeEdit::restoreEntryText()
{
    positions_ = entryText_;
    changed_ = false;
    selectAllPositions();
}

void MaskedTimeEdit::markChanged() { changed_ = true; }

// ---- Caret and selection -----------------------------------------------------------

bool MaskedTimeEdit::hasRangeSelection() const { return rangeEnd_ > caret_ + 1; }

bool MaskedTimeEdit::hasSelectedPositions() const { return hasRangeSelection() || caret_ < kPositions; }

// The selected positions as shown, so that pasting them back gives the same positions.
QString MaskedTimeEdit::selectedPositionsText() const
{
    if (!hasSelectedPositions())
        return {};
    const int from = shownIndex(caret_);
    const int to = shownIndex(hasRangeSelection() ? rangeEnd_ : caret_ + 1);
    return QLineEdit::text().mid(from, to - from);
}

void MaskedTimeEdit::selectAllPositions()
{
    caret_ = 0;
    rangeEnd_ = kPositions;
    showReading();
}

void MaskedTimeEdit::placeCaret(int position)
{
    caret_ = std::clamp(position, 0, kPositions);
    rangeEnd_ = -1;
    showReading();
}

// The first typed character of a selection of several positions blanks them all and
// is then handled at the first of them.
void MaskedTimeEdit::blankRange()
{
    for (int position = caret_; position < rangeEnd_; ++position)
        if (IsDigitPosition(position))
            at(position) = kBlank;
    caret_ = DigitPositionFrom(caret_);
    rangeEnd_ = -1;
    markChanged();
}

// ---- Mouse -------------------------------------------------------------------------

void MaskedTimeEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int index = cursorPositionAt(event->position().toPoint());
        placeCaret(DigitPositionFrom(positionAtShownIndex(index)));
    }
    event->accept();
}

// No drag selection and no dragging the text out.
void MaskedTimeEdit::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

// No pasting of the mouse selection with the middle button.
void MaskedTimeEdit::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void MaskedTimeEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selectAllPositions();
    event->accept();
}

void MaskedTimeEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createEditMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu* MaskedTimeEdit::createEditMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const bool selection = hasSelectedPositions();
    const auto add = [&](const QString& text, bool enabled, auto command) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
    };
    add(QStringLiteral("Recortar"), selection, [this] { cut(); });
    add(QStringLiteral("Copiar"), selection, [this] { copy(); });
    add(QStringLiteral("Colar"), !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste(QGuiApplication::clipboard()->text()); });
    add(QStringLiteral("Excluir"), selection, [this] { deleteSelection(); });
    menu->addSeparator();
    add(QStringLiteral("Selecionar tudo"), true, [this] { selectAllPositions(); });
    return menu;
}

// ---- Display -----------------------------------------------------------------------

// Shows the positions, a blank digit position as "_", with the caret's position (or the
// selected positions) selected while the field has the focus.
void MaskedTimeEdit::showReading()
{
    QString shown;
    for (int position = 0; position < kPositions; ++position) {
        char32_t character = at(position);
        if (IsDigitPosition(position) && character == kBlank)
            character = U'_';
        shown.append(QString::fromUcs4(&character, 1));
    }
    if (QLineEdit::text() != shown)
        QLineEdit::setText(shown);

    if (!hasFocus()) {
        setCursorPosition(0);
    } else if (hasRangeSelection()) {
        setSelection(shownIndex(rangeEnd_), shownIndex(caret_) - shownIndex(rangeEnd_));
    } else if (caret_ < kPositions) {
        setSelection(shownIndex(caret_ + 1), shownIndex(caret_) - shownIndex(caret_ + 1));
    } else {
        setCursorPosition(shownIndex(kPositions));
    }
}

int MaskedTimeEdit::shownIndex(int position) const
{
    int index = 0;
    for (int p = 0; p < position && p < kPositions; ++p)
        index += Utf16Length(at(p));
    return index;
}

int MaskedTimeEdit::positionAtShownIndex(int index) const
{
    int position = 0;
    for (int shown = 0; position < kPositions && shown < index; ++position)
        shown += Utf16Length(at(position));
    return position;
}
