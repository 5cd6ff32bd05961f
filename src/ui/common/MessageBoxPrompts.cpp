/*
 * Turns warnings, errors and questions into Qt message boxes that hold the caller until they are
 * closed.
 */
#include "ui/common/MessageBoxPrompts.h"

#include "ui/common/ProgramTitle.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Makes each CR LF pair one line feed, so "a\r\nb" becomes "a\nb"; a lone carriage return stays.
QString Plain(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain;
}

} // namespace

void MessageBoxPrompts::Warning(const QString& text) {
    QMessageBox::warning(QApplication::activeWindow(), ProgramTitle(), Plain(text));
}

void MessageBoxPrompts::Error(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"), Plain(text));
}

bool MessageBoxPrompts::Confirm(const QString& text) {
    // Cancel is the default button and also what Escape gives, so only an explicit Ok returns
    // true.
    return QMessageBox::warning(QApplication::activeWindow(), ProgramTitle(), Plain(text),
                                QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Ok;
}

void MessageBoxPrompts::Beep() {
    QApplication::beep();
}
