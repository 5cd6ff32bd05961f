#include "CliPdf.h"

#include "records/Errors.h"

#include <QPdfWriter>

void PrintToPdf(const QString& path, const std::function<void(const LineWriter&)>& writeLines) {
    QPdfWriter writer(path);
    TextPrinter channel(writer);
    if (!channel.Print(writeLines)) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
    }
}
