#pragma once

#include <QString>

// A large usage log and the tariff file that costs it, for the benchmarks: sessions of four
// service ids in moment order over ten years, each id with a peak and an off-peak tariff and
// a free monthly allowance that restarts on a different day. Dates are written in the current
// DateFormat. Throws FileError when a file cannot be written.
void WriteBenchFiles(const QString& servicesPath, const QString& logPath, int records,
                     quint32 seed);
