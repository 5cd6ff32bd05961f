#include "records/RecordFile.h"

#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/RegularFile.h"
#include "records/TabField.h"
#include "records/Windows1252.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr char Nul = '\0';
constexpr char CtrlZ = '\x1a';
constexpr QByteArrayView ByteOrderMark("\xef\xbb\xbf");

// Bytes that may end a line or the text; every other byte is taken into the line as it is.
bool MayEndLine(char c) {
    return static_cast<uchar>(c) <= static_cast<uchar>(CtrlZ);
}

// The first byte from i on that may end a line, or size: eight bytes are looked at together, as
// the few such bytes of a log stand a line's length apart. A borrow runs only upwards from a
// byte below the bound, so the lowest byte marked is the first such byte.
qsizetype NextMayEndLine(QByteArrayView text, qsizetype i) {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    constexpr std::uint64_t Bound = (static_cast<uchar>(CtrlZ) + 1) * Ones;
    const qsizetype size = text.size();
    const char* bytes = text.data();
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        if (const std::uint64_t marked = (word - Bound) & ~word & Highs; marked != 0) {
            return i + (std::countr_zero(marked) >> 3);
        }
    }
    while (i < size && !MayEndLine(bytes[i])) {
        ++i;
    }
    return i;
}

} // namespace

// Line ends and both ending bytes are plain ASCII bytes in both encodings, so the bytes are
// split before each line is decoded on its own.
void RecordLineReader::Add(QByteArrayView piece) {
    if (ended_) {
        AfterMark(piece);
        return;
    }
    if (!atStart_) {
        Split(piece);
        return;
    }
    open_ += piece;
    if (open_.size() < ByteOrderMark.size() && ByteOrderMark.startsWith(open_)) {
        return;
    }
    atStart_ = false;
    const QByteArray start = std::exchange(open_, {});
    QByteArrayView text = start;
    if (text.startsWith(ByteOrderMark)) {
        text = text.sliced(ByteOrderMark.size());
    }
    Split(text);
}

void RecordLineReader::Split(QByteArrayView text) {
    qsizetype start = 0;
    const qsizetype size = text.size();
    if (afterCr_ && size > 0) {
        afterCr_ = false;
        start = text[0] == '\n' ? 1 : 0;
    }
    for (qsizetype i = NextMayEndLine(text, start); i < size; i = NextMayEndLine(text, i + 1)) {
        const char c = text[i];
        if (c == Nul || c == CtrlZ) {
            open_ += text.sliced(start, i - start);
            ended_ = true;
            AfterMark(text.sliced(i + 1));
            return;
        }
        if (c != '\r' && c != '\n') {
            continue;
        }
        Hand(text.sliced(start, i - start));
        if (c == '\r') {
            if (i + 1 == size) {
                afterCr_ = true;
            } else if (text[i + 1] == '\n') {
                ++i;
            }
        }
        start = i + 1;
    }
    open_ += text.sliced(start);
}

void RecordLineReader::Hand(QByteArrayView line) {
    QStringView text;
    if (open_.isEmpty()) {
        text = Decoded(line);
    } else {
        open_ += line;
        text = Decoded(open_);
        open_.resize(0);
    }
    take_(cut_ == Cut::ToRecordLength ? CutToLineLength(text) : text);
}

// A line of plain ASCII, as nearly every record line is, reads the same in both encodings and is
// widened as it stands. Otherwise it is UTF-8 when it is valid UTF-8, else Windows-1252 as the
// old platform wrote it.
QStringView RecordLineReader::Decoded(QByteArrayView line) {
    // A UTF-8 line never decodes to more characters than it has bytes.
    if (decoded_.size() < line.size()) {
        decoded_.resize(line.size());
    }
    char16_t* out = reinterpret_cast<char16_t*>(decoded_.data());
    uchar high = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<uchar>(line[i]);
        high |= byte;
        out[i] = byte;
    }
    if (high < 0x80) {
        return QStringView(decoded_).first(line.size());
    }
    // A mark inside the text is text; only the one at the start of the file is dropped.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const qsizetype room = utf8.requiredSpace(line.size());
    if (decoded_.size() < room) {
        decoded_.resize(room);
    }
    const QChar* end = utf8.appendToBuffer(decoded_.data(), line);
    if (!utf8.hasError()) {
        return QStringView(decoded_.constData(), end);
    }
    decoded_ = DecodeWindows1252(line);
    return decoded_;
}

void RecordLineReader::AfterMark(QByteArrayView bytes) {
    afterMark_ += bytes.size();
    for (const char c : bytes) {
        if (c != CtrlZ && c != '\r' && c != '\n') {
            textAfterMark_ = true;
        }
    }
}

void RecordLineReader::Finish() {
    if (atStart_) {
        atStart_ = false;
        Split(std::exchange(open_, {}));
    }
    if (!open_.isEmpty()) {
        Hand(std::exchange(open_, {}));
    }
}

QStringList RecordTextLines::Lines() && {
    reader_.Finish();
    return std::move(lines_);
}

QStringList DecodeTextLines(const QByteArray& bytes) {
    RecordTextLines lines(RecordTextLines::Cut::None);
    lines.Add(bytes);
    return std::move(lines).Lines();
}

QStringList SplitRecordText(const QByteArray& bytes) {
    RecordTextLines lines(RecordTextLines::Cut::ToRecordLength);
    lines.Add(bytes);
    return std::move(lines).Lines();
}

QByteArray ReadDataFile(const QString& path) {
    try {
        std::optional<QByteArray> bytes = ReadRegularFile(path);
        if (!bytes) {
            throw FileError(QStringLiteral("Cannot open file ") + path);
        }
        return std::move(*bytes);
    } catch (const std::bad_alloc&) {
        throw MemoryError(path);
    }
}

// A file larger than all the memory is refused before it is read, as reading it whole would be.
RecordFileReader::RecordFileReader(const QString& path)
    : path_(path) {
    try {
        file_ = OpenRegularFile(path);
    } catch (const std::bad_alloc&) {
        throw MemoryError(path);
    }
    if (!file_) {
        throw FileError(QStringLiteral("Cannot open file ") + path);
    }
    if (!CouldBeHeld(file_->size())) {
        throw MemoryError(path);
    }
}

RecordFileReader::~RecordFileReader() = default;

// Read a piece at a time, so that the file's bytes are never held whole beside its lines. Each
// reading starts at the beginning of the file as it was opened, so that the lines read again are
// the same whatever has replaced the file since.
void RecordFileReader::ReadLines(const RecordLineReader::Take& take) {
    constexpr qint64 PieceBytes = 1 << 20;
    if (!file_->seek(0)) {
        throw FileError(QStringLiteral("Cannot open file ") + path_);
    }
    try {
        RecordLineReader lines(RecordLineReader::Cut::ToRecordLength, take);
        QByteArray piece(PieceBytes, Qt::Uninitialized);
        for (qint64 read = 0; (read = file_->read(piece.data(), PieceBytes)) != 0;) {
            if (read < 0) {
                throw FileError(QStringLiteral("Cannot open file ") + path_);
            }
            lines.Add(QByteArrayView(piece).first(read));
        }
        lines.Finish();
        if (const qint64 lost = lines.BytesNotRead(); lost > 0) {
            throw FileError(QStringLiteral("Cannot open file ") + path_ +
                            QStringLiteral(": a NUL or Ctrl-Z ends its text, and the ") +
                            QString::number(lost) +
                            QStringLiteral(" bytes after it were not read. The file is not "
                                           "written over until it is repaired."));
        }
    } catch (const std::bad_alloc&) {
        throw MemoryError(path_);
    }
}

QStringList ReadRecordFile(const QString& path) {
    try {
        RecordFileReader file(path);
        QStringList lines;
        file.ReadLines([&lines](QStringView line) { lines.append(line.toString()); });
        return lines;
    } catch (const std::bad_alloc&) {
        throw MemoryError(path);
    }
}

namespace {

// The new file is renamed into place, so a device or a pipe of that name would be replaced by a
// plain file; such a path is refused instead. A link that is itself replaced is no such thing,
// whatever it names.
std::optional<QString> RefusedPath(const QString& path, Links links) {
    const QFileInfo existing(path);
    const bool linkReplaced = links == Links::Replace && existing.isSymLink();
    if (!linkReplaced && existing.exists() && !existing.isFile()) {
        return QStringLiteral("Not a regular file");
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           Links links) {
    if (links == Links::Follow) {
        return WriteFileAtomically(
            path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
    }
    if (std::optional<QString> refused = RefusedPath(path, links)) {
        return refused;
    }
    return ReplaceWithoutFollowing(path, bytes);
}

std::optional<QString> WriteFileAtomically(const QString& path, const FileWriter& write) {
    if (std::optional<QString> refused = RefusedPath(path, Links::Follow)) {
        return refused;
    }
    // QSaveFile follows a link to the file it names and replaces that one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    KeepGroupAndMode(file.handle(), path);
    // commit() renames the new file into place even when writing out its buffer failed, as on a
    // full disk; the buffer is written first so that such a failure keeps the old file.
    if (!write(file) || !file.flush() || !file.commit()) {
        return file.errorString();
    }
    SyncFolderOf(path);
    return std::nullopt;
}

void WriteRecordFile(const QString& path, const QStringList& lines, Links links) {
    WriteRecordFile(
        path, lines.size(), [&lines](qsizetype index) { return QStringView(lines.at(index)); },
        links);
}

namespace {

// The line as UTF-8 at out, which has room for it; returns the end. A line of plain ASCII, as
// nearly every record line is, is narrowed as it stands.
char* AppendUtf8(char* out, QStringView line) {
    const char16_t* const text = line.utf16();
    const qsizetype size = line.size();
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i) {
        any |= text[i];
    }
    if (any >= 0x80) {
        const QByteArray utf8 = line.toUtf8();
        return std::copy(utf8.cbegin(), utf8.cend(), out);
    }
    for (qsizetype i = 0; i < size; ++i) {
        out[i] = static_cast<char>(text[i]);
    }
    return out + size;
}

// The lines in UTF-8, each ended by CR LF, written to the file a piece at a time, so a large
// log is never held a second time as one block of bytes. After a write fails the rest are
// dropped.
class RecordPieces {
public:
    explicit RecordPieces(QIODevice& file)
        : file_(file) {
        piece_.reserve(PieceBytes + 3 * MaxLineLength + 2);
    }

    void Put(QStringView text) {
        const qsizetype used = piece_.size();
        // UTF-8 takes at most three bytes for each UTF-16 unit.
        piece_.resize(used + 3 * text.size() + 2);
        char* end = AppendUtf8(piece_.data() + used, text);
        *end++ = '\r';
        *end++ = '\n';
        piece_.resize(end - piece_.data());
        if (piece_.size() >= PieceBytes) {
            Write();
        }
    }

    // Whether every line was written.
    bool Finish() {
        Write();
        return written_;
    }

private:
    static constexpr qsizetype PieceBytes = 1 << 16;

    void Write() {
        written_ = written_ && file_.write(piece_) == piece_.size();
        piece_.resize(0);
    }

    QIODevice& file_;
    QByteArray piece_;
    bool written_ = true;
};

} // namespace

void WriteRecordFile(const QString& path, qsizetype count, const LineAt& line, Links links) {
    const auto write = [&](QIODevice& file) {
        RecordPieces pieces(file);
        for (qsizetype index = 0; index < count; ++index) {
            pieces.Put(line(index));
        }
        return pieces.Finish();
    };
    std::optional<QString> failed;
    if (links == Links::Replace) {
        // Only the program's own small files replace a link, and they are written whole.
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        write(whole);
        failed = WriteFileAtomically(path, whole.data(), links);
    } else {
        failed = WriteFileAtomically(path, write);
    }
    if (failed) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
    }
}

void WriteRecordFile(const QString& path, const MadeLines& make) {
    const auto write = [&](QIODevice& file) {
        RecordPieces pieces(file);
        make([&pieces](QStringView text) { pieces.Put(text); });
        return pieces.Finish();
    };
    if (WriteFileAtomically(path, write)) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
    }
}
