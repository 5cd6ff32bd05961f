#pragma once

#include "platform/Descriptor.h"

#include <QString>
#include <QtGlobal>

// The lock that the copy of the program timing sessions into a log holds on that log for as
// long as it does: an exclusive lock on "<log>.timing" beside the log, holding the copy's
// process id. It goes with the process, also when the process is killed, so a copy that
// crashed never keeps another from timing.
class TimingLock {
public:
    // What became of a Take.
    struct Outcome {
        bool taken = false;
        qint64 holder = 0; // the process id of the copy that holds it, when known
    };

    // Takes the lock of the log at path and lets go of the one held before, which is kept when
    // the new one cannot be had. Where the lock's file cannot be made (a folder that cannot be
    // written), no copy can save into the log there, and nothing is held: taken all the same.
    Outcome Take(const QString& path);

private:
    Descriptor held_;
};
