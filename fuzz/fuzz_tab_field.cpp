// Fields of any line: a field holds no tab, the fields joined by tabs give the line back, a
// field past the last or before the first is empty, the views agree with the copies, and a log
// line split in one pass gives the fields read one at a time.

#include "FuzzSupport.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/TabField.h"

#include <QStringList>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int n = input.ConsumeIntegral<int>();
    const QString line = RemainingText(input);

    const QString field = TabField(line, n);
    Require(field == TabFieldView(line, n), "the view is the copy's text");
    Require(!field.contains(u'\t'), "a field holds no tab");
    const qsizetype tabs = line.count(u'\t');
    if (n < 0 || n > tabs) {
        Require(field.isEmpty(), "a field that does not exist is empty");
    }

    const LogFieldViews split = SplitLogFields(line);
    for (int i = 0; i < LogField::Count; ++i) {
        Require(split[i] == TabFieldView(line, i), "a split field is the field");
    }

    QStringList fields;
    for (int i = 0; i <= tabs; ++i) {
        fields.append(TabField(line, i));
    }
    Require(fields.join(u'\t') == line, "the fields joined by tabs are the line");
    Require(FirstField(line) == (tabs > 0 ? fields.front() : QString()),
            "the first field is the text before the first tab");

    const QString asField = AsField(line);
    Require(asField.size() == line.size() &&
                std::none_of(asField.begin(), asField.end(),
                             [](QChar c) { return c.unicode() < u' '; }),
            "a text made a field holds no control character");
    const QString cut = CutToLineLength(line);
    Require(cut.size() <= MaxLineLength && line.startsWith(cut), "a cut text is the line's start");
    Require(cut.isEmpty() || cut.size() == line.size() || !cut.back().isHighSurrogate(),
            "a cut text ends on a whole character");
    return 0;
}
