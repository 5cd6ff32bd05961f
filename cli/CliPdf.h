#pragma once

#include "platform/TextPrinter.h"

// Prints what text writes as one job into a PDF file at path. Throws FileError "Cannot
// create file %s" when the file cannot be written; what text throws goes on once the job
// has ended with the lines written so far.
void PrintToPdf(const QString& path, const PrintedText& text);
