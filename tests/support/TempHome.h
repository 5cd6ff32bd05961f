#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder for a test's files.
class TempHome {
public:
    TempHome();
    QString Path(const QString& name) const;
    // Writes the bytes to the named file and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;

private:
    QTemporaryDir dir_;
};
