#pragma once

#include "log/GrowingAllowance.h"
#include "tariff/RecordBegan.h"

#include <QString>
#include <QStringView>

class TariffEngine;

// RecostLines from position on over a log read a line at a time, never held whole: each line is
// given in row order and comes back as RecostLines leaves it. The allowance is read from the
// lines handed back so far, which on a log in moment order is all that a record's costs depend
// on: the allowance stops at the first record of its id that did not begin before it. Whether
// that held for every record is known once the last line has been given (Holds); where it did
// not, the log must be recosted whole.
class LineRecost {
public:
    LineRecost(TariffEngine& engine, int position);

    // The next line of the log, rebuilt when it lies at or after position, else as it stands;
    // the view holds until the next line. Throws as RecostLines does at that line, after which
    // no further line may be given.
    QStringView Add(QStringView line);
    // A line after the one that could not be costed, read only for Holds.
    void Skip(QStringView line);
    // The lines given so far.
    int Count() const { return count_; }
    // Whether every line handed back is the one RecostLines gives, as far as the lines given so
    // far tell: after the last line, whether they all are.
    bool Holds() const { return allowance_.AnswersHold(); }

private:
    TariffEngine& engine_;
    CurrentYearFn currentYear_;
    // The engine's year, noting that a date without one was read.
    CurrentYearFn yearOfLine_;
    bool yearRead_ = false;
    int position_;
    int count_ = 0;
    GrowingAllowance allowance_;
    QString rebuilt_;
};
