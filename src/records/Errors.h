#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The errors that end the command or tick in progress. Each carries the exact text that the
// general error handler shows; nothing below the handler catches them.
class BrevolantError : public std::exception {
public:
    explicit BrevolantError(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8()) {}
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// "'%s' is not a valid integer value", "'%s' is not a valid date and time", ...
class ConversionError : public BrevolantError {
public:
    using BrevolantError::BrevolantError;
};

// "Cannot open file %s", "Cannot create file %s".
class FileError : public BrevolantError {
public:
    using BrevolantError::BrevolantError;
};

// "Not enough memory to load %s": a file too large to be held, which could not be loaded as if it
// could not be opened.
class MemoryError : public FileError {
public:
    explicit MemoryError(const QString& path)
        : FileError(QStringLiteral("Not enough memory to load ") + path) {}
};

// "List index out of bounds".
class ListIndexError : public BrevolantError {
public:
    ListIndexError()
        : BrevolantError(QStringLiteral("List index out of bounds")) {}
};
