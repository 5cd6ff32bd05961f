#pragma once

#include "log/VolumeUse.h"
#include "records/AsciiCapitals.h"

#include <QString>
#include <vector>

// The volumes of sessions as a test sets them, counting how often a sum was asked for.
class FakeVolumeUse final : public VolumeUse {
public:
    struct Session {
        Moment began;
        QString id;
        quint64 bytes = 0;
    };

    quint64 VolumeRevision() const override { return revision; }
    quint64 BytesSince(const Moment& start, QStringView id) const override {
        ++asked;
        quint64 sum = 0;
        for (const Session& session : sessions) {
            if (session.began >= start &&
                (id.isEmpty() || AsciiCapitals(session.id) == AsciiCapitals(id))) {
                sum += session.bytes;
            }
        }
        return sum;
    }

    // A session added counts once the revision changes, as the volume file's would.
    void Add(const Session& session) {
        sessions.push_back(session);
        ++revision;
    }

    std::vector<Session> sessions;
    quint64 revision = 1;
    mutable int asked = 0;
};
