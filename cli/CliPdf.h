#pragma once

#include "platform/TextPrinter.h"

#include <functional>

// Prints what writeLines writes as one job into a PDF file at path. Throws FileError "Cannot
// create file %s" when the file cannot be written; what writeLines throws goes on once the job
// has ended with the lines written so far.
void PrintToPdf(const QString& path, const std::function<void(const LineWriter&)>& writeLines);
