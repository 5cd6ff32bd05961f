// The record file reader on any contents a data file can have: the lines it gives hold no line
// break, none is longer than a record line or ends inside a character, a sorted list comes out
// in order without duplicates, the text given in two pieces gives the lines of the whole, and
// lines saved and read again are the same lines. A file whose text ended early with more after
// it is refused whole.

#include "FuzzSupport.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/RecordFile.h"
#include "records/RecordList.h"

namespace {

bool InOrderWithoutDuplicates(const RecordList& lines) {
    for (int i = 1; i < lines.Count(); ++i) {
        if (lines.View(i - 1).Text().compare(lines.View(i), Qt::CaseInsensitive) >= 0) {
            return false;
        }
    }
    return true;
}

bool Holds(const RecordList& list, const QStringList& lines) {
    if (list.Count() != lines.size()) {
        return false;
    }
    for (int i = 0; i < list.Count(); ++i) {
        if (list.View(i) != lines.at(i)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = SplitRecordText(bytes);
    for (const QString& line : lines) {
        Require(line.size() <= MaxLineLength, "a line is at most a record line long");
        Require(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds no line break");
        Require(line.isEmpty() || !line.back().isHighSurrogate(),
                "a line ends on a whole character");
    }

    // Split where the first byte says, so that every place is reached.
    const qsizetype split = bytes.isEmpty() ? 0 : static_cast<uchar>(bytes[0]) % (bytes.size() + 1);
    RecordTextLines pieces(RecordTextLines::Cut::ToRecordLength);
    pieces.Add(QByteArrayView(bytes).first(split));
    pieces.Add(QByteArrayView(bytes).sliced(split));
    Require(std::move(pieces).Lines() == lines, "a text read in pieces gives the same lines");

    const QString path = ScratchFile(bytes);
    RecordList unsorted;
    try {
        unsorted.LoadLines(path);
    } catch (const FileError&) {
        // Only a text that a NUL or Ctrl-Z ended early is refused, and nothing was loaded.
        Require(bytes.contains('\0') || bytes.contains('\x1a'), "only a text read short fails");
        Require(unsorted.Count() == 0, "a refused load leaves the list as it was");
        return 0;
    }
    Require(Holds(unsorted, lines), "a loaded list holds the lines of the text");
    RecordList sorted(RecordList::Order::Sorted);
    sorted.LoadLines(path);
    Require(InOrderWithoutDuplicates(sorted), "a sorted list is in order without duplicates");

    // A first line that itself begins with a byte order mark loses it when read again, as every
    // file's leading mark is taken for the encoding's and not for text.
    if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF))) {
        return 0;
    }
    unsorted.SaveLines(path);
    RecordList again;
    again.LoadLines(path);
    Require(Holds(again, lines), "lines saved and loaded again are the same");
    return 0;
}
