#pragma once

#include <QString>
#include <QStringView>

// The text with the letters a to z as capitals and every other character as it is: how ids
// from the command line and the application file are compared.
QString AsciiCapitals(QStringView text);
