#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The one file format of every data file: lines of text ended by CR LF, lone CR or lone LF;
// a NUL or Ctrl-Z ends the text; each line keeps its first 255 characters. Text is UTF-8 when
// it is valid UTF-8, otherwise Windows-1252 as the old platform wrote it.

QStringList SplitRecordText(const QByteArray& bytes);
QString DecodeRecordText(const QByteArray& bytes);

// Throws FileError "Cannot open file %s".
QStringList ReadRecordFile(const QString& path);
// Writes the bytes through a temporary file in the same folder renamed over the old one, so a
// crash or a full disk leaves the old file or the new one, never a part. Returns why it could
// not, with the old file as it was; nothing when it did.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Writes UTF-8 lines each ended by CR LF, through a temporary file renamed over the old one;
// throws FileError "Cannot create file %s" and leaves the old file untouched.
void WriteRecordFile(const QString& path, const QStringList& lines);
