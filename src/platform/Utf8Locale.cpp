#include "platform/Utf8Locale.h"

#include <QByteArray>
#include <QtGlobal>
#include <clocale>
#include <langinfo.h>

namespace {

// The categories besides LC_CTYPE, each of which LC_ALL overrides.
constexpr const char* OtherCategories[] = {
    "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",      "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

bool CharactersAreUtf8() {
    const QByteArray codeset = nl_langinfo(CODESET);
    return codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
           codeset.compare("utf8", Qt::CaseInsensitive) == 0;
}

// The name the environment gives the characters' locale, as the C library looks it up.
QByteArray CharactersName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QByteArrayLiteral("C");
}

// The UTF-8 form of a locale ("de_DE" for "de_DE.ISO-8859-1", "de_DE@euro"), or C.UTF-8 where
// that is not installed. Returns the name that took, empty when neither did.
QByteArray SetUtf8Characters(QByteArray name) {
    if (const qsizetype dot = name.indexOf('.'); dot != -1) {
        name.truncate(dot);
    }
    if (const qsizetype at = name.indexOf('@'); at != -1) {
        name.truncate(at);
    }
    name.append(".UTF-8");
    for (const QByteArray& candidate : {name, QByteArrayLiteral("C.UTF-8")}) {
        if (std::setlocale(LC_CTYPE, candidate.constData()) != nullptr) {
            return candidate;
        }
    }
    return {};
}

} // namespace

void SettleUtf8Locale() {
    if (std::setlocale(LC_ALL, "") == nullptr) {
        // Some category names a locale that is not installed. Qt's own setlocale(LC_ALL, "")
        // fails the same way and leaves the C library as this leaves it.
        if (std::setlocale(LC_CTYPE, "") == nullptr || !CharactersAreUtf8()) {
            SetUtf8Characters(CharactersName());
        }
        return;
    }
    if (CharactersAreUtf8()) {
        return;
    }
    // Every category is installed but the characters' locale is not UTF-8 (C, POSIX, a Latin-1
    // locale). Qt's setlocale(LC_ALL, "") would load it again from the environment, so the
    // environment gets a UTF-8 LC_CTYPE, which Qt reads no locale from; LC_ALL, which would
    // override it, is handed to the other categories one by one.
    const QByteArray characters = SetUtf8Characters(std::setlocale(LC_CTYPE, nullptr));
    if (characters.isEmpty()) {
        return;
    }
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* category : OtherCategories) {
            qputenv(category, all);
        }
        qunsetenv("LC_ALL");
    }
    qputenv("LC_CTYPE", characters);
}
