#pragma once

#include "records/RecordList.h"
#include "tariff/TariffTerms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

// ServiceDefs read into numbers: the terms of every tariff line, in list order, and the lines
// of each id found by a hash of the id in capitals. Read again from the lines, the stored form,
// whenever they have changed since.
class TariffTable {
public:
    explicit TariffTable(const RecordList& serviceDefs)
        : serviceDefs_(serviceDefs) {}

    // Throws ListIndexError for an index outside ServiceDefs.
    const TariffTerms& At(int index);
    // The indices of the lines whose Id in capitals (a to z) is the id's, in list order.
    const QList<int>& IndicesOf(QStringView id);

private:
    void Refresh();

    const RecordList& serviceDefs_;
    std::vector<TariffTerms> terms_;
    QHash<QString, QList<int>> byId_;
    // The ids asked for as given, and their lines: a recost asks for the same few ids in turn,
    // and finds them without making a text.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(QStringView id) const noexcept { return qHash(id); }
    };
    std::unordered_map<QString, const QList<int>*, IdHash, std::equal_to<>> asked_;
    quint64 revision_ = 0;
    bool built_ = false;
};
