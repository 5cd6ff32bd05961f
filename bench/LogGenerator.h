#pragma once

#include <QString>

// A large usage log and the tariff file that costs it, for the benchmarks: sessions of four
// service ids in moment order over ten years, each id with a peak and an off-peak tariff and
// a free monthly allowance that restarts on a different day. Dates are written in the current
// DateFormat. Each throws FileError when a file cannot be written.

// The eight tariffs of the four ids, and as many tariffs of ids that the log never names as
// make up the count, sorted in among them, so that a search for a tariff meets them all.
void WriteBenchTariffs(const QString& servicesPath, int tariffs);

// The log with every cost field filled in as a recost fills it, so that the figures are those
// of a log as the program keeps it; then the tariff file with the given count of tariffs.
void WriteBenchFiles(const QString& servicesPath, const QString& logPath, int records, int tariffs,
                     quint32 seed);

// The volume file of the log: a line for each of its records, in the log's order, with counts of
// bytes that vary from a few KiB to some MiB as sessions' do.
void WriteBenchVolumes(const QString& logPath, const QString& volumePath);
