#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// Data volumes as people read them: binary units (1 KiB is 1024 bytes), one decimal place from
// KiB up, rounded half up, with a point as money texts have it: "512 B", "1.5 KiB", "12.0 MiB",
// "1.2 GiB". Exact counts go where a program reads them (JSON, the volume file), never these.
QString VolumeText(quint64 bytes);

// A volume typed by the user: a whole or decimal number with an optional unit, B, KiB, MiB, GiB
// or TiB (K, M, G, T and KB, MB, GB, TB count as the binary units too, which is what a cap on a
// contract means in practice), blanks allowed around the unit; a number alone is bytes. Nothing
// for any other text, a negative number or a volume beyond 2^63 bytes.
std::optional<quint64> ReadVolumeText(QStringView text);
