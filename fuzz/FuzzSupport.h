#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

// What the harnesses share: the fuzzer's bytes as text or as a file, and the check of a promise
// that a reader makes, whose breach is a finding like a crash.

// Text as the record files hold it: UTF-8, so that every character a file can bring, surrogate
// pairs included, turns up.
inline QString TextOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline QString RemainingText(FuzzedDataProvider& data) {
    return TextOf(data.ConsumeRemainingBytesAsString());
}

// abort() so that libFuzzer keeps the input and the run fails.
inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

// The bytes as the contents of a file of this process's own folder, for the readers that take a
// path. The same file serves every input. The folder is in memory where the system has one,
// since every save syncs its file to the disk and would otherwise set the pace.
inline QString ScratchFile(const QByteArray& bytes) {
    static const QTemporaryDir folder((QDir(QStringLiteral("/dev/shm")).exists()
                                           ? QStringLiteral("/dev/shm")
                                           : QDir::tempPath()) +
                                      QStringLiteral("/brevolnt-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("input"));
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size(),
            "the scratch file is written");
    return path;
}
