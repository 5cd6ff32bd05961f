#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

// The system's separators, put in place of a mask's "/" and ":".
struct MaskSeparators {
    QChar date = u'/';
    QChar time = u':';
};

// An edit mask in the program's notation, for instance "!00/00/00;1;_": before the first ";"
// the pattern, in which "0" is a digit that is required, "9" a digit that may stay blank and
// every other character a fixed one (a leading "!" changes nothing in these fixed-width
// patterns); then "1", the fixed characters being part of the text; then the character shown
// in empty positions while editing.
//
// A masked text has one character for each position: the fixed characters in their places and
// a digit or a blank in each of the others. It is the text that the dialogs read and store.
class EditMask {
public:
    explicit EditMask(QStringView mask, MaskSeparators separators = {});

    qsizetype Length() const { return positions_.size(); }
    bool IsDigitPosition(qsizetype i) const;
    // A digit position takes a digit, and a blank where the digit is optional.
    bool Accepts(qsizetype i, QChar c) const;
    // The first digit position at or after i, or -1 when there is none.
    qsizetype NextDigitPosition(qsizetype i) const;
    // The last digit position before i, or -1 when there is none.
    qsizetype PreviousDigitPosition(qsizetype i) const;

    // Every digit position blank.
    QString EmptyText() const;
    // A stored text as the field shows it; see Fit in the source for the rules.
    QString Fit(QStringView stored) const;
    // A masked text as shown while editing, each blank as the mask's blank character; a blank
    // among the optional positions at the front stays a blank, since nothing is missing there.
    QString Displayed(QStringView text) const;
    // No required position is blank.
    bool IsComplete(QStringView text) const;

    // Optional digit positions at the front of a mask ("900:00:00") hold the digits that only
    // some texts need. Typing into a field that is blank from them on begins after them, so
    // that the common short form is typed as usual; they fill when more digits are typed than
    // the rest of the field holds (PushedIn), or when typed over in a field that holds digits.
    // Where typing into text at position i begins.
    qsizetype TypingPosition(QStringView text, qsizetype i) const;
    // The text with its digits moved one digit position towards the front and the digit c in
    // the last position, when a blank optional position at the front makes room; otherwise an
    // empty string.
    QString PushedIn(QStringView text, QChar c) const;

    // The position of the point of a decimal mask ("000.0000"), or -1 when the mask has none.
    qsizetype DecimalPoint() const { return point_; }
    // A point typed at position i of a decimal field: the digits typed before i in the integer
    // places move to their right end, and every required position left blank on either side of
    // the point becomes 0, so the text reads as the number typed ("0.1" gives "000.1000").
    // Typing goes on after the mask's point. An empty string where the point cannot go (no
    // point in the mask, or i past the first place after it).
    QString PointTyped(QStringView text, qsizetype i) const;

private:
    enum class Kind { Fixed, Required, Optional };
    struct Position {
        Kind kind;
        QChar fixed;
    };
    // A run of digit positions between fixed characters.
    struct Group {
        qsizetype first;
        qsizetype last;
    };

    bool FixedCharactersInPlace(QStringView text) const;
    // The end of the run of optional positions at the front of the mask.
    qsizetype LeadingOptionalEnd() const;
    QString FitByPosition(QStringView stored) const;
    QString FitByGroups(const QList<QStringView>& runs) const;

    QList<Position> positions_;
    QList<Group> groups_;
    QChar blank_ = u'_';
    qsizetype point_ = -1;
};
