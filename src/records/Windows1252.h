#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes the 8-bit text that the old platform wrote (Windows code page 1252).
QString DecodeWindows1252(QByteArrayView bytes);
