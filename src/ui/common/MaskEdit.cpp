#include "ui/common/MaskEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

// Deactivating the window or opening a menu does not leave the field: the user comes back to it.
bool LeavesForAnotherControl(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

} // namespace

MaskEdit::MaskEdit(const QString& mask, QWidget* parent)
    : MaskEdit(mask, MaskSeparators{}, parent) {
}

MaskEdit::MaskEdit(const QString& mask, MaskSeparators separators, QWidget* parent)
    : QLineEdit(parent)
    , mask_(mask, separators)
    , text_(mask_.EmptyText())
    , unedited_(text_)
    , invalidInput_(
          [this](const QString& message) { QMessageBox::critical(this, u"Error"_s, message); }) {
    setAcceptDrops(false);
    Show(0);
}

void MaskEdit::SetMaskedText(QStringView stored) {
    text_ = mask_.Fit(stored);
    unedited_ = text_;
    stored_ = stored.toString();
    storedShown_ = text_;
    edited_ = false;
    Show(0);
}

QString MaskEdit::TextToStore() const {
    return !stored_.isEmpty() && text_ == storedShown_ ? stored_ : text_;
}

bool MaskEdit::CheckComplete() {
    if (!edited_ || mask_.IsComplete(text_)) {
        return true;
    }
    invalidInput_(u"Invalid input value.  Use escape key to abandon changes"_s);
    setFocus(Qt::OtherFocusReason);
    return false;
}

void MaskEdit::SetInvalidInputHandler(std::function<void(const QString&)> handler) {
    invalidInput_ = std::move(handler);
}

bool MaskEdit::event(QEvent* event) {
    // While there are edits to abandon, Escape is the field's, not the dialog's.
    if (event->type() == QEvent::ShortcutOverride && edited_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && HandleEditKey(event)) {
        return;
    }
    // Moving, selecting, Enter and the dialog's keys. Any other change that the line edit would
    // make by itself is undone, so that the text keeps the shape of the mask.
    QLineEdit::keyPressEvent(event);
    if (QLineEdit::text() != mask_.Displayed(text_)) {
        Show(cursorPosition());
    }
}

bool MaskEdit::HandleEditKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!edited_) {
            return false;
        }
        text_ = unedited_;
        edited_ = false;
        Show(0);
        return true;
    }
    if (event == QKeySequence::Cut) {
        Cut();
    } else if (event == QKeySequence::Copy) {
        Copy();
    } else if (event == QKeySequence::Paste) {
        Paste();
    } else if (event->key() == Qt::Key_Backspace) {
        Erase(true);
    } else if (event->key() == Qt::Key_Delete) {
        Erase(false);
    } else if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        // Positions are overwritten, not inserted: there is no history to step through.
    } else {
        const QString typed = event->text();
        const bool command =
            event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (typed.isEmpty() || !typed.at(0).isPrint() || command) {
            return false;
        }
        Type(typed);
    }
    return true;
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!isReadOnly() && !event->commitString().isEmpty()) {
        Type(event->commitString());
    }
    event->accept();
}

void MaskEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back after a refused exit keeps the text that Escape is to put back.
    if (!edited_) {
        unedited_ = text_;
    }
}

void MaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!LeavesForAnotherControl(event->reason())) {
        return;
    }
    if (!CheckComplete()) {
        return;
    }
    edited_ = false;
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(tr("Cu&t"), this, &MaskEdit::Cut)
        ->setEnabled(hasSelectedText() && !isReadOnly());
    menu.addAction(tr("&Copy"), this, &MaskEdit::Copy)->setEnabled(hasSelectedText());
    menu.addAction(tr("&Paste"), this, &MaskEdit::Paste)->setEnabled(!isReadOnly());
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

// Each character goes into the first digit position at or after the cursor (or the start of
// the selection, which is blanked first); a character that position cannot take is passed
// over, so a pasted "12/05/99" fills a date field. In a decimal field a point ends the integer
// places (EditMask::PointTyped), so "0.1" is typed as it is written.
void MaskEdit::Type(QStringView typed) {
    qsizetype at = BlankSelection();
    bool changed = at >= 0;
    if (at < 0) {
        at = cursorPosition();
    }
    if (const qsizetype typing = mask_.TypingPosition(text_, at); typing >= 0) {
        at = typing;
    }
    for (QChar c : typed) {
        if (c == u'.' && mask_.DecimalPoint() >= 0) {
            if (const QString pointed = mask_.PointTyped(text_, at); !pointed.isEmpty()) {
                text_ = pointed;
                at = mask_.DecimalPoint() + 1;
                changed = true;
            }
            continue;
        }
        const qsizetype position = mask_.NextDigitPosition(at);
        if (position < 0) {
            const QString pushed = mask_.PushedIn(text_, c);
            if (pushed.isEmpty()) {
                break;
            }
            text_ = pushed;
            at = text_.size();
            changed = true;
            continue;
        }
        if (mask_.Accepts(position, c)) {
            text_[position] = c;
            at = position + 1;
            changed = true;
        }
    }
    if (!changed) {
        return;
    }
    edited_ = true;
    const qsizetype next = mask_.NextDigitPosition(at);
    Show(next >= 0 ? next : at);
}

void MaskEdit::Erase(bool backwards) {
    const qsizetype start = BlankSelection();
    if (start >= 0) {
        edited_ = true;
        Show(start);
        return;
    }
    const qsizetype cursor = cursorPosition();
    const qsizetype position =
        backwards ? mask_.PreviousDigitPosition(cursor) : mask_.NextDigitPosition(cursor);
    if (position < 0) {
        return;
    }
    text_[position] = u' ';
    edited_ = true;
    Show(backwards ? position : cursor);
}

void MaskEdit::Cut() {
    Copy();
    const qsizetype start = BlankSelection();
    if (start >= 0) {
        edited_ = true;
        Show(start);
    }
}

void MaskEdit::Copy() const {
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(text_.mid(selectionStart(), selectionLength()));
    }
}

void MaskEdit::Paste() {
    Type(QGuiApplication::clipboard()->text());
}

qsizetype MaskEdit::BlankSelection() {
    if (!hasSelectedText()) {
        return -1;
    }
    const qsizetype start = selectionStart();
    for (qsizetype i = start; i < selectionEnd(); ++i) {
        if (mask_.IsDigitPosition(i)) {
            text_[i] = u' ';
        }
    }
    return start;
}

void MaskEdit::Show(qsizetype cursor) {
    setText(mask_.Displayed(text_));
    setCursorPosition(int(cursor));
}
