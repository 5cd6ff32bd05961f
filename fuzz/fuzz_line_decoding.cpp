// The per-line decoding of a data file's text: a line that is valid UTF-8 reads as UTF-8 and any
// other as Windows-1252 with one character a byte, whatever the other lines hold, so a line
// read alone reads as it does within the file; the lines saved as UTF-8 read back the same.

#include "FuzzSupport.h"
#include "records/RecordFile.h"

#include <QStringDecoder>

namespace {

bool EndsText(char c) {
    return c == '\0' || c == '\x1a';
}

// One line of the text, as the file's first line or as any later one.
void CheckLine(QByteArrayView line, const QString& decoded) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString asUtf8 = utf8.decode(line);
    if (!utf8.hasError()) {
        Require(decoded == asUtf8, "a valid UTF-8 line reads as UTF-8");
        return;
    }
    Require(decoded.size() == line.size(), "any other line reads one character a byte");
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        Require(byte >= 0x80 || decoded.at(i).unicode() == byte, "ASCII stays ASCII");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Two lines of any bytes but line ends and the text's end, the second after a line end.
    std::string first = input.ConsumeRandomLengthString(300);
    std::string second = input.ConsumeRemainingBytesAsString();
    for (std::string* line : {&first, &second}) {
        std::erase_if(*line, [](char c) { return c == '\r' || c == '\n' || EndsText(c); });
    }
    if (first.empty() || first.starts_with("\xef\xbb\xbf")) {
        return 0;
    }
    const QByteArray a(first.data(), static_cast<qsizetype>(first.size()));
    const QByteArray b(second.data(), static_cast<qsizetype>(second.size()));
    const QStringList lines = DecodeTextLines(a + "\r\n" + b);
    Require(lines.size() == (b.isEmpty() ? 1 : 2), "a line end ends a line and nothing else");
    CheckLine(a, lines.at(0));
    if (!b.isEmpty()) {
        CheckLine(b, lines.at(1));
        Require(DecodeTextLines(b) == QStringList{lines.at(1)} || b.startsWith("\xef\xbb\xbf"),
                "a line reads alone as it reads within the file");
    }

    QByteArray saved;
    for (const QString& line : lines) {
        saved += line.toUtf8() + "\r\n";
    }
    Require(DecodeTextLines(saved) == lines, "lines saved as UTF-8 read back the same");
    return 0;
}
