#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

// The message that a later copy of the program sends the first: "index <n>\n", n the index of
// its selected service as a 32-bit signed number in decimal; or, when the later copy was asked
// to open a window of the first (the desktop entry's actions), "window standard\n" or
// "window statistics\n".
QByteArray HandOffMessage(qint32 selectedIndex);

// The windows that a later copy may ask the first to open.
enum class HandOffWindow { Standard, Statistics };
QByteArray WindowMessage(HandOffWindow window);
// The window of a message line as it arrived, line end included; nothing for any other line.
std::optional<HandOffWindow> ParseWindowMessage(QByteArrayView line);

// The index of a message line as it arrived, line end included: an optional minus sign and one
// to ten digits whose value fits 32 bits, nothing else; nothing for any other line.
std::optional<qint32> ParseHandOffMessage(QByteArrayView line);
