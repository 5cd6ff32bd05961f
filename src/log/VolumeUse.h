#pragma once

#include "tariff/Moment.h"

#include <QStringView>
#include <QtGlobal>

// The data volume the sessions of the log have moved, as the volume file beside the log keeps
// it: what a volume cap is measured against. Bytes received and sent count together.
class VolumeUse {
public:
    virtual ~VolumeUse() = default;
    // Changes whenever the volumes change, so that a sum may be kept until it does.
    virtual quint64 VolumeRevision() const = 0;
    // The bytes of the sessions that began at or after start, of the id, or of every id when id
    // is empty.
    virtual quint64 BytesSince(const Moment& start, QStringView id) const = 0;
};
