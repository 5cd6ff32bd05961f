#include "tariff/TariffTable.h"

#include "records/AsciiCapitals.h"
#include "records/Errors.h"

const TariffTerms& TariffTable::At(int index) {
    Refresh();
    if (index < 0 || static_cast<std::size_t>(index) >= terms_.size()) {
        throw ListIndexError();
    }
    return terms_[static_cast<std::size_t>(index)];
}

const QList<int>& TariffTable::IndicesOf(const QString& capitalId) {
    Refresh();
    static const QList<int> none;
    const auto found = byId_.constFind(capitalId);
    return found == byId_.cend() ? none : *found;
}

void TariffTable::Refresh() {
    if (built_ && revision_ == serviceDefs_.Revision()) {
        return;
    }
    terms_.clear();
    byId_.clear();
    terms_.reserve(static_cast<std::size_t>(serviceDefs_.Count()));
    for (int index = 0; index < serviceDefs_.Count(); ++index) {
        terms_.push_back(ReadTariffTerms(serviceDefs_.Get(index)));
        byId_[AsciiCapitals(terms_.back().id)].append(index);
    }
    revision_ = serviceDefs_.Revision();
    built_ = true;
}
