#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>

// The one file format of every data file: lines of text ended by CR LF, lone CR or lone LF;
// a NUL or Ctrl-Z ends the text. Each line is decoded on its own: UTF-8 when it is valid UTF-8,
// otherwise Windows-1252 as the old platform wrote it, so that a line in the old encoding
// garbles no other. A byte order mark at the start of the text is dropped.
QStringList DecodeTextLines(const QByteArray& bytes);
// The same lines, each cut to its first 255 characters, as record lines are read.
QStringList SplitRecordText(const QByteArray& bytes);

// The lines of a text given a piece at a time, each handed on as soon as it has ended, as
// DecodeTextLines reads them from the whole text (or SplitRecordText, cut), so that a file is
// never held whole, nor need its lines be.
class RecordLineReader {
public:
    enum class Cut { None, ToRecordLength };
    // The line a take is given holds until the next line is handed on.
    using Take = std::function<void(QStringView line)>;
    RecordLineReader(Cut cut, Take take)
        : cut_(cut)
        , take_(std::move(take)) {}

    void Add(QByteArrayView piece);
    // Hands on the last line, which no line end closes.
    void Finish();
    // The bytes after the NUL or Ctrl-Z that ended the text, when any of them is more than a
    // further Ctrl-Z or a line end, as after the old end-of-file mark; else 0: nothing was lost.
    qint64 BytesNotRead() const { return textAfterMark_ ? afterMark_ : 0; }

private:
    void Split(QByteArrayView text);
    void AfterMark(QByteArrayView bytes);
    void Hand(QByteArrayView line);
    QStringView Decoded(QByteArrayView line);

    Cut cut_;
    Take take_;
    // The bytes of the line that the pieces so far began, and while the text is at its start,
    // those that may still be its leading mark.
    QByteArray open_;
    // The decoded line handed on, its room kept for the next.
    QString decoded_;
    bool atStart_ = true;
    // The last piece ended in CR, so a LF that starts the next belongs to the same line end.
    bool afterCr_ = false;
    // A NUL or Ctrl-Z was met, and what came after it.
    bool ended_ = false;
    qint64 afterMark_ = 0;
    bool textAfterMark_ = false;
};

// The same lines, collected.
class RecordTextLines {
public:
    using Cut = RecordLineReader::Cut;
    explicit RecordTextLines(Cut cut)
        : reader_(cut, [this](QStringView line) { lines_.append(line.toString()); }) {}
    RecordTextLines(const RecordTextLines&) = delete;
    RecordTextLines& operator=(const RecordTextLines&) = delete;

    void Add(QByteArrayView piece) { reader_.Add(piece); }
    // With the last line, which no line end closes.
    QStringList Lines() &&;

private:
    QStringList lines_;
    RecordLineReader reader_;
};

// The contents of a data file. Only a regular file is read, and opening one never waits, so a
// FIFO or a device in its place is refused at once. Throws FileError "Cannot open file %s", and
// MemoryError "Not enough memory to load %s" for a file larger than the memory can hold.
QByteArray ReadDataFile(const QString& path);
// A data file's record lines, read a piece at a time. Opening it throws as ReadDataFile does:
// FileError "Cannot open file %s", and MemoryError "Not enough memory to load %s" for a file
// larger than the memory can hold, which the lines read whole would not fit in.
class RecordFileReader {
public:
    explicit RecordFileReader(const QString& path);
    ~RecordFileReader();
    RecordFileReader(const RecordFileReader&) = delete;
    RecordFileReader& operator=(const RecordFileReader&) = delete;

    // Hands on each line as it is read, cut to a record line's length, from the first line at
    // every call; throws FileError "Cannot
    // open file %s" when the file cannot be read on, MemoryError when memory runs out, and what
    // take throws. A text that a NUL or Ctrl-Z ended with more after it throws FileError once
    // every line before it has been handed on: such a file must not be written over with what
    // was read of it.
    void ReadLines(const RecordLineReader::Take& take);

private:
    QString path_;
    std::unique_ptr<QFile> file_;
};
// The record lines of a data file, read a piece at a time; throws as RecordFileReader does.
QStringList ReadRecordFile(const QString& path);

// What a save does with a symbolic link at the path: users link their logs on purpose, so a
// save follows the link and replaces the file it names; a file of the program's own in a folder
// that others may write (the session journal) replaces the link instead.
enum class Links { Follow, Replace };

// Writes the bytes through a temporary file in the same folder renamed over the old one, so a
// crash or a full disk leaves the old file or the new one, never a part; the new file keeps
// the old one's group and mode where the user may set them. Returns why it could not, with the
// old file as it was; nothing when it did.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           Links links = Links::Follow);
// The same, a link followed, for a file written as it is made: write puts the bytes into the new
// file and says whether every write succeeded, so the whole text is never held at once.
using FileWriter = std::function<bool(QIODevice& file)>;
std::optional<QString> WriteFileAtomically(const QString& path, const FileWriter& write);

// Writes UTF-8 lines each ended by CR LF, as WriteFileAtomically writes; throws FileError
// "Cannot create file %s" and leaves the old file untouched.
void WriteRecordFile(const QString& path, const QStringList& lines, Links links = Links::Follow);
// The same for count lines that line(i) gives, each asked for once, in order, and read only
// until the next is asked for.
using LineAt = std::function<QStringView(qsizetype index)>;
void WriteRecordFile(const QString& path, qsizetype count, const LineAt& line,
                     Links links = Links::Follow);
// The same, a link followed, for lines made as they are written: make calls put once for each
// line, in order, and the line is read only while put runs. What make throws goes on to the
// caller with the old file as it was.
using PutLine = std::function<void(QStringView line)>;
using MadeLines = std::function<void(const PutLine& put)>;
void WriteRecordFile(const QString& path, const MadeLines& make);
