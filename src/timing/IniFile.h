#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <vector>

// A Windows-style INI file: "[Section]" lines, "Key=Value" lines, everything else (comments
// after ; or #, blank and unknown lines) kept as it is. Section and key names match without
// regard to case; when a name occurs twice, the first one counts.
//
// Reads always look at the file as it is now, so a value edited by hand while the program runs
// takes effect at its next read. Writes collect in memory and are seen by later reads at once;
// Flush() applies them to the file's present lines and rewrites it in one step, which is where
// a failure to save the settings surfaces. A file that does not exist or cannot be read holds
// no keys; it is created by the first Flush() that has something to write.
class IniFile {
public:
    explicit IniFile(QString path);

    // The text after the first "=", blanks around it removed; the default when the key is
    // missing. A key that is present with nothing after "=" reads as the empty text.
    QString ReadString(QStringView section, QStringView key, const QString& defaultValue) const;
    // Decimal, or hexadecimal after 0x, 0X or $, with an optional sign, within 32-bit signed
    // range; any other text reads as the default.
    int ReadInteger(QStringView section, QStringView key, int defaultValue) const;
    // True when the value reads as an integer other than 0.
    bool ReadBool(QStringView section, QStringView key, bool defaultValue) const;
    // The keys of a section, in the file's order and then in the order of their first unflushed
    // write, each once in its first spelling.
    QStringList Keys(QStringView section) const;

    // A value is one line: it ends at its first line break, NUL or Ctrl-Z.
    void WriteString(QStringView section, QStringView key, const QString& value);
    void WriteInteger(QStringView section, QStringView key, int value);
    void WriteBool(QStringView section, QStringView key, bool value);

    bool HasUnflushedWrites() const { return !pending_.empty(); }
    // How many writes this program has made to the file so far: a reader that keeps a value
    // knows from it that the program changed one, without reading the file.
    quint64 WriteCount() const { return writeCount_; }
    // Writes the file through a temporary file renamed over the old one; throws FileError
    // "Cannot create file %s" and then leaves the file and the unflushed writes as they were.
    void Flush();

private:
    struct PendingWrite {
        QString section;
        QString key;
        QString value;
    };

    template <typename Writes>
    static auto FindPending(Writes& writes, QStringView section, QStringView key) {
        return std::find_if(writes.begin(), writes.end(), [&](const PendingWrite& write) {
            return write.section.compare(section, Qt::CaseInsensitive) == 0 &&
                   write.key.compare(key, Qt::CaseInsensitive) == 0;
        });
    }

    QString path_;
    std::vector<PendingWrite> pending_;
    quint64 writeCount_ = 0;
};
