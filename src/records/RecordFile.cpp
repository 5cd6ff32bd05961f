#include "records/RecordFile.h"

#include "records/Errors.h"
#include "records/TabField.h"
#include "records/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

constexpr char Nul = '\0';
constexpr char CtrlZ = '\x1a';

// Both ending bytes are plain ASCII, so cutting at them never splits a UTF-8 sequence.
QByteArray TextBeforeEnd(const QByteArray& bytes) {
    qsizetype end = bytes.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == Nul || bytes[i] == CtrlZ) {
            end = i;
            break;
        }
    }
    return bytes.left(end);
}

} // namespace

QString DecodeRecordText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return DecodeWindows1252(bytes);
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

QStringList SplitRecordText(const QByteArray& bytes) {
    const QString text = DecodeRecordText(TextBeforeEnd(bytes));
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        lines.append(CutToLineLength(text.mid(start, i - start)));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines.append(CutToLineLength(text.mid(start)));
    }
    return lines;
}

QStringList ReadRecordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QStringLiteral("Cannot open file ") + path);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("Cannot open file ") + path);
    }
    return SplitRecordText(bytes);
}

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // The new file is renamed into place, so a device or a pipe of that name would be replaced by
    // a plain file; such a path is refused instead.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        return QStringLiteral("Not a regular file");
    }
    QSaveFile file(path);
    // commit() renames the new file into place even when writing out its buffer failed, as on a
    // full disk; the buffer is written first so that such a failure keeps the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

void WriteRecordFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    if (WriteFileAtomically(path, bytes)) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
    }
}
