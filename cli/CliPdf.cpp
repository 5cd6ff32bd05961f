/*
 * Runs the text callback as a TextPrinter job on a QPdfWriter and maps failure to FileError.
 */
#include "CliPdf.h"

#include "records/Errors.h"

#include <QPdfWriter>

void PrintToPdf(const QString& path, const PrintedText& text) {
    QPdfWriter writer(path);
    TextPrinter channel(writer);
    if (!channel.Print(text)) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
    }
}
