#include "timing/IniFile.h"

#include "records/AsciiDigits.h"
#include "records/Errors.h"
#include "records/RecordFile.h"

#include <limits>
#include <optional>

namespace {

// The settings name whole paths (the log file), so unlike record lines they are never cut at
// the record line length; line endings, the NUL or Ctrl-Z end, the decoding of each line and the
// refusal of anything but a regular file follow the record file rules. A file that cannot be
// read holds no settings.
QStringList ReadIniLines(const QString& path) {
    try {
        return DecodeTextLines(ReadDataFile(path));
    } catch (const FileError&) {
        return {};
    }
}

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[Name]" line; nothing for any other line.
std::optional<QStringView> SectionName(QStringView line) {
    const QStringView text = line.trimmed();
    const qsizetype close = text.lastIndexOf(u']');
    if (!text.startsWith(u'[') || close < 1) {
        return std::nullopt;
    }
    return text.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QStringView key;
    QStringView value;
};

// A "Key=Value" line that is neither a section nor a comment.
std::optional<KeyLine> ParseKeyLine(QStringView line) {
    const QStringView text = line.trimmed();
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0 || text.startsWith(u';') || text.startsWith(u'#') || SectionName(text)) {
        return std::nullopt;
    }
    return KeyLine{text.left(equals).trimmed(), text.mid(equals + 1).trimmed()};
}

struct SectionSpan {
    qsizetype header;
    qsizetype end; // the next section's header or the end of the file
};

std::optional<SectionSpan> FindSection(const QStringList& lines, QStringView section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines.at(i));
        if (!name || !SameName(*name, section)) {
            continue;
        }
        qsizetype end = i + 1;
        while (end < lines.size() && !SectionName(lines.at(end))) {
            ++end;
        }
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<QString> FindValue(const QStringList& lines, QStringView section, QStringView key) {
    const auto span = FindSection(lines, section);
    if (!span) {
        return std::nullopt;
    }
    for (qsizetype i = span->header + 1; i < span->end; ++i) {
        const auto keyLine = ParseKeyLine(lines.at(i));
        if (keyLine && SameName(keyLine->key, key)) {
            return keyLine->value.toString();
        }
    }
    return std::nullopt;
}

// Replaces the value of a present key (keeping the key's spelling), or adds the key after the
// last key of its section, or adds the section at the end of the file.
void ApplyWrite(QStringList& lines, const QString& section, const QString& key,
                const QString& value) {
    const auto span = FindSection(lines, section);
    if (!span) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) {
            lines.append(QString());
        }
        lines.append(u'[' + section + u']');
        lines.append(key + u'=' + value);
        return;
    }
    qsizetype insertAt = span->header + 1;
    for (qsizetype i = span->header + 1; i < span->end; ++i) {
        const auto keyLine = ParseKeyLine(lines.at(i));
        if (!keyLine) {
            continue;
        }
        if (SameName(keyLine->key, key)) {
            const QString replaced = keyLine->key.toString() + u'=' + value;
            lines[i] = replaced;
            return;
        }
        insertAt = i + 1;
    }
    lines.insert(insertAt, key + u'=' + value);
}

int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (IsAsciiDigit(c)) {
        return u - u'0';
    }
    if (base == 16 && u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (base == 16 && u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

std::optional<int> ParseInteger(QStringView text) {
    QStringView digits = text.trimmed();
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+')) {
        digits = digits.mid(1);
    }
    int base = 10;
    if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    } else if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.mid(1);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    constexpr qint64 MostNegative = -qint64(std::numeric_limits<int>::min());
    qint64 magnitude = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > MostNegative) {
            return std::nullopt;
        }
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// A NUL or Ctrl-Z written into the file would end its text there, and every line after it
// would be lost at the next read; so a value ends at them as it ends at a line break.
QString OneLine(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\r' || c == u'\n' || c == u'\0' || c == u'\x1a') {
            return value.left(i);
        }
    }
    return value;
}

} // namespace

IniFile::IniFile(QString path)
    : path_(std::move(path)) {
}

QString IniFile::ReadString(QStringView section, QStringView key,
                            const QString& defaultValue) const {
    const auto pending = FindPending(pending_, section, key);
    if (pending != pending_.end()) {
        return pending->value.trimmed();
    }
    return FindValue(ReadIniLines(path_), section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(QStringView section, QStringView key, int defaultValue) const {
    return ParseInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::ReadBool(QStringView section, QStringView key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniFile::Keys(QStringView section) const {
    QStringList keys;
    const auto add = [&keys](QStringView key) {
        if (!keys.contains(key, Qt::CaseInsensitive)) {
            keys.append(key.toString());
        }
    };
    const QStringList lines = ReadIniLines(path_);
    if (const auto span = FindSection(lines, section)) {
        for (qsizetype i = span->header + 1; i < span->end; ++i) {
            if (const auto keyLine = ParseKeyLine(lines.at(i))) {
                add(keyLine->key);
            }
        }
    }
    for (const PendingWrite& write : pending_) {
        if (SameName(write.section, section)) {
            add(write.key);
        }
    }
    return keys;
}

void IniFile::WriteString(QStringView section, QStringView key, const QString& value) {
    ++writeCount_;
    const QString line = OneLine(value);
    const auto pending = FindPending(pending_, section, key);
    if (pending != pending_.end()) {
        pending->value = line;
        return;
    }
    pending_.push_back({section.toString(), key.toString(), line});
}

void IniFile::WriteInteger(QStringView section, QStringView key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(QStringView section, QStringView key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::Flush() {
    if (pending_.empty()) {
        return;
    }
    QStringList lines = ReadIniLines(path_);
    for (const PendingWrite& write : pending_) {
        ApplyWrite(lines, write.section, write.key, write.value);
    }
    WriteRecordFile(path_, lines);
    pending_.clear();
}
