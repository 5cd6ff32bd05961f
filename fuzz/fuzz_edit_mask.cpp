// The masked fields' text on any stored text, with the program's masks and with masks of any
// pattern: the text shown has one character per position, the fixed ones in their places and a
// digit or a blank in each other; shown again it stays as it is; the positions a cursor moves
// to and typing begins at are digit positions; a digit pushed in keeps the text's shape.

#include "FuzzSupport.h"
#include "records/EditMask.h"

#include <array>

namespace {

const std::array<QStringView, 11> ProgramMasks{u"!09;1;_",       u"000.0000;1;_", u"!000.00;1;_",
                                               u"!000:00;1;_",   u"!00;1;_",      u"!00:00;1;_",
                                               u"!00/00/00;1;_", u"00/00/00;1;_", u"00:00;1;_",
                                               u"00:00:00;1;_",  u"900:00:00;1;_"};

// A pattern of mask characters, fixed characters among them, and the blank after it.
QString MaskOf(FuzzedDataProvider& input) {
    const auto choice = input.ConsumeIntegralInRange<std::size_t>(0, ProgramMasks.size());
    if (choice < ProgramMasks.size()) {
        return ProgramMasks.at(choice).toString();
    }
    constexpr QStringView Characters = u"0990/:. -!x";
    QString pattern;
    for (auto length = input.ConsumeIntegralInRange<int>(0, 16); length > 0; --length) {
        pattern += Characters.at(input.ConsumeIntegralInRange<qsizetype>(0, Characters.size() - 1));
    }
    return pattern + QStringLiteral(";1;") + TextOf(input.ConsumeBytesAsString(1));
}

MaskSeparators SeparatorsOf(FuzzedDataProvider& input) {
    constexpr std::array<MaskSeparators, 3> Choices{{{u'/', u':'}, {u'.', u'.'}, {u'-', u':'}}};
    return Choices.at(input.ConsumeIntegralInRange<std::size_t>(0, Choices.size() - 1));
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

void CheckShape(const EditMask& mask, const QString& empty, const QString& shown) {
    Require(shown.size() == mask.Length(), "a shown text has one character per position");
    for (qsizetype i = 0; i < mask.Length(); ++i) {
        if (mask.IsDigitPosition(i)) {
            Require(IsDigit(shown.at(i)) || shown.at(i) == u' ',
                    "a digit position shows a digit or a blank");
        } else {
            Require(shown.at(i) == empty.at(i), "a fixed character stays in its place");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const EditMask mask(MaskOf(input), SeparatorsOf(input));
    const QString stored = RemainingText(input);

    const QString empty = mask.EmptyText();
    CheckShape(mask, empty, empty);
    const QString shown = mask.Fit(stored);
    CheckShape(mask, empty, shown);
    Require(mask.Fit(shown) == shown, "a shown text shown again stays as it is");
    Require(mask.Displayed(shown).size() == shown.size(), "the displayed text keeps its length");
    Require(mask.Displayed(stored).size() == stored.size(), "the displayed text keeps its length");

    bool complete = true;
    for (qsizetype i = 0; i < mask.Length(); ++i) {
        const bool required = mask.IsDigitPosition(i) && !mask.Accepts(i, u' ');
        complete = complete && (!required || IsDigit(shown.at(i)));
    }
    Require(mask.IsComplete(shown) == complete, "complete means no required position is blank");

    for (qsizetype i = 0; i <= mask.Length(); ++i) {
        const qsizetype next = mask.NextDigitPosition(i);
        Require(next == -1 || (next >= i && mask.IsDigitPosition(next)),
                "the next digit position is a digit position at or after the cursor");
        const qsizetype previous = mask.PreviousDigitPosition(i);
        Require(previous == -1 || (previous < i && mask.IsDigitPosition(previous)),
                "the previous digit position is a digit position before the cursor");
        const qsizetype typing = mask.TypingPosition(shown, i);
        Require(typing == -1 || (typing >= i && mask.IsDigitPosition(typing)),
                "typing begins at a digit position at or after the cursor");
    }
    const QString pushed = mask.PushedIn(shown, u'7');
    if (!pushed.isEmpty()) {
        CheckShape(mask, empty, pushed);
        Require(pushed.at(mask.PreviousDigitPosition(mask.Length())) == u'7',
                "a digit pushed in takes the last digit position");
    }
    return 0;
}
