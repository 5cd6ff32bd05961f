#pragma once

#include "records/EditMask.h"

#include <QLineEdit>
#include <functional>

// A line edit that takes input through an edit mask (see EditMask). Typing puts a digit into
// the position at or after the cursor, passing over the fixed characters; Backspace and Delete
// blank a position; the text never grows or shrinks. Read it with MaskedText, never with
// text(), which holds the blank character shown while editing.
//
// A field that the user has edited (typed, erased, cut or pasted into since it got the focus)
// cannot be left for another control while a required position is blank:
// "Invalid input value.  Use escape key to abandon changes" appears and the focus stays in it.
// Escape puts back the text it had before the editing.
//
// Blank optional positions at the front of the mask are passed over by typing and filled by
// the digits typed beyond the end (see EditMask::TypingPosition).
//
// In a decimal field ("000.0000") a typed point moves to the mask's point and the digits typed
// before it to the right end of the integer places; the places left blank become 0.
class MaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskEdit(const QString& mask, QWidget* parent = nullptr);
    MaskEdit(const QString& mask, MaskSeparators separators, QWidget* parent = nullptr);

    // What the field shows, with one blank for each empty position.
    const QString& MaskedText() const { return text_; }
    // Shows a stored text as the mask can hold it (EditMask::Fit); an empty text empties the
    // field. The field counts as not edited afterwards.
    void SetMaskedText(QStringView stored);
    // The text to store: while the field still shows a non-empty stored text as it was set,
    // that text in its own form (a "1/7/25" stays so, not " 1/ 7/25"); otherwise MaskedText.
    QString TextToStore() const;

    // Confirming a dialog by Enter does not leave the field, so the dialog asks: an edited field
    // with a required position blank is refused as on leaving it (the message, the focus back
    // in it) and false is returned.
    bool CheckComplete();

    // Shows the refusal message; a message box unless a test puts a recorder in its place.
    void SetInvalidInputHandler(std::function<void(const QString&)> handler);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool HandleEditKey(QKeyEvent* event);
    void Type(QStringView typed);
    void Erase(bool backwards);
    void Cut();
    void Copy() const;
    void Paste();
    // Blanks the selected positions and returns where the selection began, or -1 without one.
    qsizetype BlankSelection();
    void Show(qsizetype cursor);

    EditMask mask_;
    QString text_;
    // The text when editing began: what Escape puts back.
    QString unedited_;
    // The text given to SetMaskedText, and the field's text it gave.
    QString stored_;
    QString storedShown_;
    bool edited_ = false;
    std::function<void(const QString&)> invalidInput_;
};
