/*
 * Keeps the parsed terms of the service lines and finds line indices by id, rebuilding everything
 * when the list's revision changes. Both lookups refresh first, so a reference returned earlier
 * must not be used after ServiceDefs changes.
 */
#include "tariff/TariffTable.h"

#include "records/AsciiCapitals.h"
#include "records/Errors.h"

namespace {
constexpr std::size_t MostIdsAsked = 256;
}

const TariffTerms& TariffTable::At(int index) {
    Refresh();
    if (index < 0 || static_cast<std::size_t>(index) >= terms_.size()) {
        throw ListIndexError();
    }
    return terms_[static_cast<std::size_t>(index)];
}

const QList<int>& TariffTable::IndicesOf(QStringView id) {
    Refresh();
    const auto asked = asked_.find(id);
    if (asked != asked_.end()) {
        return *asked->second;
    }
    static const QList<int> none;
    const auto found = byId_.constFind(AsciiCapitals(id));
    const QList<int>* indices = found == byId_.cend() ? &none : &*found;
    // A log of very many ids keeps only the ones asked for lately.
    if (asked_.size() >= MostIdsAsked) {
        asked_.clear();
    }
    // Stores a pointer into byId_, or to the static empty list for an unknown id. It stays good
    // because byId_ changes only in Refresh, which empties asked_ as well.
    asked_.emplace(id.toString(), indices);
    return *indices;
}

void TariffTable::Refresh() {
    if (built_ && revision_ == serviceDefs_.Revision()) {
        return;
    }
    terms_.clear();
    byId_.clear();
    asked_.clear();
    terms_.reserve(static_cast<std::size_t>(serviceDefs_.Count()));
    for (int index = 0; index < serviceDefs_.Count(); ++index) {
        terms_.push_back(ReadTariffTerms(serviceDefs_.View(index)));
        byId_[AsciiCapitals(terms_.back().id)].append(index);
    }
    revision_ = serviceDefs_.Revision();
    built_ = true;
}
