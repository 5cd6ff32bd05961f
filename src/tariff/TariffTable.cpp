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

const QList<int>& TariffTable::IndicesOf(const QString& id) {
    Refresh();
    if (lastIndices_ != nullptr && id == lastId_) {
        return *lastIndices_;
    }
    static const QList<int> none;
    const auto found = byId_.constFind(AsciiCapitals(id));
    lastId_ = id;
    lastIndices_ = found == byId_.cend() ? &none : &*found;
    return *lastIndices_;
}

void TariffTable::Refresh() {
    if (built_ && revision_ == serviceDefs_.Revision()) {
        return;
    }
    terms_.clear();
    byId_.clear();
    lastIndices_ = nullptr;
    terms_.reserve(static_cast<std::size_t>(serviceDefs_.Count()));
    for (int index = 0; index < serviceDefs_.Count(); ++index) {
        terms_.push_back(ReadTariffTerms(serviceDefs_.View(index)));
        byId_[AsciiCapitals(terms_.back().id)].append(index);
    }
    revision_ = serviceDefs_.Revision();
    built_ = true;
}
