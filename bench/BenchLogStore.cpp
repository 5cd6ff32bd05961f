/*
 * Points the members, already wired together in the header, at their files.
 */
#include "BenchLogStore.h"

BenchLogStore::BenchLogStore(const QString& servicesPath, const QString& logPath) {
    services.LoadLines(servicesPath);
    store.SetLogFileName(logPath);
}
