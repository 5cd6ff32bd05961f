#include "records/EditMask.h"

#include "records/AsciiDigits.h"

#include <algorithm>

namespace {

// The runs of digits of a text, in order.
QList<QStringView> DigitRuns(QStringView text) {
    QList<QStringView> groups;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool digit = i < text.size() && IsAsciiDigit(text.at(i));
        if (digit && start < 0) {
            start = i;
        } else if (!digit && start >= 0) {
            groups.append(text.sliced(start, i - start));
            start = -1;
        }
    }
    return groups;
}

} // namespace

EditMask::EditMask(QStringView mask, MaskSeparators separators) {
    const QList<QStringView> sections = mask.split(u';');
    Q_ASSERT_X(sections.value(1) == u"1", "EditMask", "the fixed characters are part of the text");
    if (sections.size() > 2 && !sections.at(2).isEmpty()) {
        blank_ = sections.at(2).front();
    }
    QStringView pattern = sections.at(0);
    if (pattern.startsWith(u'!')) {
        pattern = pattern.sliced(1);
    }
    for (QChar c : pattern) {
        // Only the pattern's own point is a decimal point; a separator put in place of "/" or
        // ":" may be a point too.
        if (c == u'.' && point_ < 0 && !positions_.isEmpty()) {
            point_ = positions_.size();
        }
        if (c == u'0') {
            positions_.append({Kind::Required, QChar()});
        } else if (c == u'9') {
            positions_.append({Kind::Optional, QChar()});
        } else {
            positions_.append({Kind::Fixed, c == u'/'   ? separators.date
                                            : c == u':' ? separators.time
                                                        : c});
        }
    }
    if (point_ >= 0 && (!IsDigitPosition(point_ - 1) || NextDigitPosition(point_) != point_ + 1)) {
        point_ = -1;
    }
    for (qsizetype i = 0; i < Length(); ++i) {
        if (IsDigitPosition(i) && (i == 0 || !IsDigitPosition(i - 1))) {
            groups_.append({i, i});
        }
        if (IsDigitPosition(i)) {
            groups_.back().last = i;
        }
    }
}

bool EditMask::IsDigitPosition(qsizetype i) const {
    return positions_.at(i).kind != Kind::Fixed;
}

bool EditMask::Accepts(qsizetype i, QChar c) const {
    return IsDigitPosition(i) &&
           (IsAsciiDigit(c) || (c == u' ' && positions_.at(i).kind == Kind::Optional));
}

qsizetype EditMask::NextDigitPosition(qsizetype i) const {
    for (; i < Length(); ++i) {
        if (IsDigitPosition(i)) {
            return i;
        }
    }
    return -1;
}

qsizetype EditMask::PreviousDigitPosition(qsizetype i) const {
    for (--i; i >= 0; --i) {
        if (IsDigitPosition(i)) {
            return i;
        }
    }
    return -1;
}

QString EditMask::EmptyText() const {
    return FitByPosition({});
}

// A stored text is shown as it stands wherever the mask can hold it:
// - a text of the mask's length with the fixed characters in their places keeps every digit in
//   its position, and anything else there becomes a blank (so a text read from the field comes
//   back unchanged);
// - otherwise, when the text has as many runs of digits as the mask has groups of digit
//   positions, each run goes into its group aligned to the right: a short run gets blanks in
//   front ("1/5/99" shows as " 1/ 5/99"), a long one keeps its last digits ("01/05/1999" shows
//   as "01/05/99", which the two-digit year window reads as the same date for 1980 to 2079);
//   a run after a point is a fraction and is aligned to the left instead ("1.5" shows as
//   "  1.5   "); the separators between the runs may differ from the mask's;
// - otherwise each digit of the text stays at its own position where that is a digit position.
QString EditMask::Fit(QStringView stored) const {
    if (stored.size() == Length() && FixedCharactersInPlace(stored)) {
        return FitByPosition(stored);
    }
    const QList<QStringView> runs = DigitRuns(stored);
    if (runs.size() == groups_.size()) {
        return FitByGroups(runs);
    }
    return FitByPosition(stored);
}

QString EditMask::Displayed(QStringView text) const {
    QString shown = text.toString();
    const qsizetype leadingOptional = LeadingOptionalEnd();
    for (qsizetype i = 0; i < shown.size() && i < Length(); ++i) {
        if (IsDigitPosition(i) && !IsAsciiDigit(shown.at(i))) {
            shown[i] = i < leadingOptional ? u' ' : blank_;
        }
    }
    return shown;
}

bool EditMask::IsComplete(QStringView text) const {
    for (qsizetype i = 0; i < Length(); ++i) {
        if (positions_.at(i).kind == Kind::Required &&
            !(i < text.size() && IsAsciiDigit(text.at(i)))) {
            return false;
        }
    }
    return true;
}

qsizetype EditMask::LeadingOptionalEnd() const {
    qsizetype end = 0;
    while (end < Length() && positions_.at(end).kind == Kind::Optional) {
        ++end;
    }
    return end;
}

qsizetype EditMask::TypingPosition(QStringView text, qsizetype i) const {
    const qsizetype position = NextDigitPosition(i);
    const qsizetype end = LeadingOptionalEnd();
    if (position < 0 || position >= end) {
        return position;
    }
    for (qsizetype j = position; j < Length(); ++j) {
        if (j < text.size() && IsAsciiDigit(text.at(j))) {
            return position;
        }
    }
    const qsizetype after = NextDigitPosition(end);
    return after >= 0 ? after : position;
}

QString EditMask::PushedIn(QStringView text, QChar c) const {
    if (LeadingOptionalEnd() == 0 || text.size() != Length() || IsAsciiDigit(text.front()) ||
        !IsAsciiDigit(c)) {
        return {};
    }
    QString pushed = text.toString();
    qsizetype previous = 0;
    for (qsizetype i = NextDigitPosition(1); i >= 0; i = NextDigitPosition(i + 1)) {
        pushed[previous] = text.at(i);
        previous = i;
    }
    pushed[previous] = c;
    return pushed;
}

QString EditMask::PointTyped(QStringView text, qsizetype i) const {
    // Typing stands right after the point once the integer places are full.
    if (point_ < 0 || i > point_ + 1 || text.size() != Length()) {
        return {};
    }
    qsizetype first = point_ - 1;
    while (first > 0 && IsDigitPosition(first - 1)) {
        --first;
    }
    QString typed;
    for (qsizetype j = first; j < std::max(first, i); ++j) {
        if (IsAsciiDigit(text.at(j))) {
            typed.append(text.at(j));
        }
    }
    QString result = text.toString();
    for (qsizetype j = point_ - 1; j >= first; --j) {
        const bool required = positions_.at(j).kind == Kind::Required;
        result[j] = !typed.isEmpty() ? typed.back() : required ? u'0' : u' ';
        if (!typed.isEmpty()) {
            typed.chop(1);
        }
    }
    for (qsizetype j = point_ + 1; j < Length() && IsDigitPosition(j); ++j) {
        if (positions_.at(j).kind == Kind::Required && !IsAsciiDigit(result.at(j))) {
            result[j] = u'0';
        }
    }
    return result;
}

bool EditMask::FixedCharactersInPlace(QStringView text) const {
    for (qsizetype i = 0; i < Length(); ++i) {
        if (!IsDigitPosition(i) && text.at(i) != positions_.at(i).fixed) {
            return false;
        }
    }
    return true;
}

QString EditMask::FitByPosition(QStringView stored) const {
    QString text(Length(), u' ');
    for (qsizetype i = 0; i < Length(); ++i) {
        if (!IsDigitPosition(i)) {
            text[i] = positions_.at(i).fixed;
        } else if (i < stored.size() && IsAsciiDigit(stored.at(i))) {
            text[i] = stored.at(i);
        }
    }
    return text;
}

QString EditMask::FitByGroups(const QList<QStringView>& runs) const {
    QString text = FitByPosition({});
    for (qsizetype g = 0; g < groups_.size(); ++g) {
        const Group& group = groups_.at(g);
        const qsizetype room = group.last - group.first + 1;
        // The digits after a decimal point are a fraction: they keep their place behind it. A
        // date separator that is a point too separates whole numbers.
        if (point_ >= 0 && group.first == point_ + 1) {
            const QStringView digits = runs.at(g).first(std::min(room, runs.at(g).size()));
            text.replace(group.first, digits.size(), digits.toString());
        } else {
            const QStringView digits = runs.at(g).last(std::min(room, runs.at(g).size()));
            text.replace(group.last + 1 - digits.size(), digits.size(), digits.toString());
        }
    }
    return text;
}
