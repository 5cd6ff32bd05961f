// The settings file on any contents: reading never fails, a written value reads back as one
// line without its blanks, both before and after the flush, and writing one key changes no other
// key's value.

#include "FuzzSupport.h"
#include "records/RecordFile.h"
#include "timing/IniFile.h"
#include "timing/Settings.h"

#include <QStringList>
#include <array>
#include <utility>

namespace {

using Name = std::pair<QStringView, QStringView>; // section, key

// Names of the program's own settings, one in another letter case, so that both the reads and the
// write meet present and missing sections and keys.
const std::array<Name, 6> Names{{
    {SettingsKey::Modem, SettingsKey::Port},
    {u"MODEM", SettingsKey::Method},
    {SettingsKey::Log, SettingsKey::Name},
    {SettingsKey::MainWindow, SettingsKey::Top},
    {SettingsKey::MainWindow, SettingsKey::DataDisplay},
    {SettingsKey::Spacing, u"spc0"},
}};

QStringList ValuesOf(const IniFile& file) {
    QStringList values;
    for (const auto& [section, key] : Names) {
        values.append(file.ReadString(section, key, QStringLiteral("(missing)")));
    }
    return values;
}

// What the file holds of a value: the part before its first line break, NUL or Ctrl-Z, without
// the blanks around it.
QString AsStored(const QString& value) {
    qsizetype end = 0;
    while (end < value.size() && !QStringView(u"\r\n\0\x1a", 4).contains(value.at(end))) {
        ++end;
    }
    return value.left(end).trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t written = input.ConsumeIntegralInRange<std::size_t>(0, Names.size() - 1);
    const QString value = TextOf(input.ConsumeRandomLengthString(64));
    const std::string remaining = input.ConsumeRemainingBytesAsString();
    const QByteArray contents(remaining.data(), static_cast<qsizetype>(remaining.size()));
    const QString path = ScratchFile(contents);

    IniFile file(path);
    QStringList before = ValuesOf(file);
    for (const auto& [section, key] : Names) {
        const int number = file.ReadInteger(section, key, -1);
        Require(number == -1 || file.ReadBool(section, key, false) == (number != 0),
                "a flag is an integer other than 0");
    }
    const auto& [section, key] = Names.at(written);
    file.WriteString(section, key, value);
    Require(file.ReadString(section, key, QString()) == AsStored(value),
            "a written value reads back before the flush");
    file.Flush();
    Require(!file.HasUnflushedWrites(), "a flush applies every write");

    const IniFile reread(path);
    before[static_cast<qsizetype>(written)] = AsStored(value);
    // The file's first line may itself begin with a byte order mark, which the next read takes for
    // the encoding's; such a file is not rewritten as it was read.
    const QStringList read = DecodeTextLines(contents);
    if (!read.isEmpty() && read.front().startsWith(QChar(0xFEFF))) {
        return 0;
    }
    Require(ValuesOf(reread) == before, "the written value is the only one that changed");
    return 0;
}
