#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

// The one message that a later copy of the program sends the first: "index <n>\n", n the index
// of its selected service as a 32-bit signed number in decimal.
QByteArray HandOffMessage(qint32 selectedIndex);

// The index of a message line as it arrived, line end included: an optional minus sign and one
// to ten digits whose value fits 32 bits, nothing else; nothing for any other line.
std::optional<qint32> ParseHandOffMessage(QByteArrayView line);
