#include "CliPrompts.h"

#include <cstdio>

namespace {
void WriteLine(const QString& text) {
    QString line = text;
    // Windows text mode would otherwise turn each \r\n into \r\r\n.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}
} // namespace

void CliPrompts::Warning(const QString& text) {
    WriteLine(text);
}

// An error begins with the program's name, as every error that ends a command does.
void CliPrompts::Error(const QString& text) {
    WriteLine(QStringLiteral("brevolnt-cli: ") + text);
}

bool CliPrompts::Confirm(const QString& text) {
    WriteLine(text);
    return true;
}
