#include "records/LineStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>

namespace {

// The first block grows from a small size, so that a short list takes little.
constexpr qsizetype FirstBlockChars = 256;
static_assert(LineStore::LongestLine <= FirstBlockChars);

std::unique_ptr<char16_t[]> NewText(qsizetype chars) {
    return std::make_unique_for_overwrite<char16_t[]>(static_cast<std::size_t>(chars));
}

void CopyText(char16_t* to, QStringView line) {
    if (line.isEmpty()) {
        return;
    }
    // A line put back into its own place may overlap what it replaces.
    std::memmove(to, line.utf16(), static_cast<std::size_t>(line.size()) * sizeof(char16_t));
}

} // namespace

#ifdef BREVOLNT_CHECKED_VIEWS
quint64 LineStore::NewGeneration() {
    static std::atomic<quint64> last{0};
    return ++last;
}

void LineStore::ReadAfterChange() {
    qFatal("A view of a line was read after its list changed");
}
#endif

LineStore::LineStore(const LineStore& other) {
    *this = other;
}

// Block by block, each line where it lay: a copy of a million lines, which a count away from the
// event loop takes of the log while the loop waits, is then a few thousand copies of large
// blocks rather than a placing of each line, and a store copied into again keeps the blocks it
// has, whose memory is already there. Only the text that some line's room covers, and the taken
// part of the last block, which a growing of that block copies, is read, since the rest of a
// block may never have been written. A copy that runs out of memory leaves the store empty.
LineStore& LineStore::operator=(const LineStore& other) {
    if (this == &other) {
        return *this;
    }
    std::vector<qsizetype> ends(other.blocks_.size(), 0);
    for (const Slot& slot : other.slots_) {
        qsizetype& end = ends[slot.Block()];
        end = std::max(end, slot.Offset() + slot.room);
    }
    if (!ends.empty()) {
        ends.back() = std::max(ends.back(), other.tailFill_);
    }
    try {
        slots_ = other.slots_;
        blocks_.resize(other.blocks_.size());
        for (std::size_t index = 0; index < other.blocks_.size(); ++index) {
            const Block& from = other.blocks_[index];
            Block& to = blocks_[index];
            if (to.capacity != from.capacity) {
                to = {NewText(from.capacity), from.capacity};
            }
            std::copy_n(from.text.get(), ends[index], to.text.get());
        }
    } catch (const std::bad_alloc&) {
        Clear();
        throw;
    }
    tailFill_ = other.tailFill_;
    taken_ = other.taken_;
    live_ = other.live_;
    Changed();
    return *this;
}

// The lines go with their blocks, so a view of them stays readable; both stores still count as
// changed, since a view names the store it was taken from.
LineStore::LineStore(LineStore&& other) noexcept
    : blocks_(std::move(other.blocks_))
    , slots_(std::move(other.slots_))
    , tailFill_(std::exchange(other.tailFill_, 0))
    , taken_(std::exchange(other.taken_, 0))
    , live_(std::exchange(other.live_, 0)) {
    other.blocks_.clear();
    other.slots_.clear();
    other.Changed();
}

LineStore& LineStore::operator=(LineStore&& other) noexcept {
    if (this != &other) {
        blocks_ = std::move(other.blocks_);
        slots_ = std::move(other.slots_);
        tailFill_ = std::exchange(other.tailFill_, 0);
        taken_ = std::exchange(other.taken_, 0);
        live_ = std::exchange(other.live_, 0);
        other.blocks_.clear();
        other.slots_.clear();
        other.Changed();
        Changed();
    }
    return *this;
}

void LineStore::Insert(int index, QStringView line) {
    Changed();
    const Slot slot = Place(line);
    try {
        slots_.insert(slots_.begin() + index, slot);
    } catch (const std::bad_alloc&) {
        live_ -= slot.length;
        throw;
    }
}

void LineStore::Put(int index, QStringView line) {
    Changed();
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const qsizetype oldLength = slot.length;
    if (line.size() <= slot.room) {
        CopyText(blocks_[slot.Block()].text.get() + slot.Offset(), line);
        slot.length = static_cast<quint8>(line.size());
        live_ += slot.length;
    } else {
        // The old room stays taken until the text is packed.
        slot = Place(line);
    }
    live_ -= oldLength;
    PackIfSparse();
}

void LineStore::Remove(int index) {
    Changed();
    live_ -= slots_[static_cast<std::size_t>(index)].length;
    slots_.erase(slots_.begin() + index);
    PackIfSparse();
}

bool LineStore::RemoveEmpty() {
    if (std::erase_if(slots_, [](const Slot& slot) { return slot.length == 0; }) == 0) {
        return false;
    }
    Changed();
    PackIfSparse();
    return true;
}

void LineStore::Clear() {
    *this = LineStore();
}

// A line goes at the end of the last block. A small last block grows to take it; a full one
// is left with its unused end, as a line never lies across two blocks. The new block is had
// before anything changes, so that running out of memory leaves the store as it was.
LineStore::Slot LineStore::Place(QStringView line) {
    const qsizetype length = line.size();
    std::array<char16_t, LongestLine> kept;
    if (blocks_.empty() || tailFill_ + length > blocks_.back().capacity) {
        // The line may be a view of the block that is about to be replaced.
        std::copy_n(line.utf16(), length, kept.begin());
        line = QStringView(kept.data(), length);
        Block* tail = blocks_.empty() ? nullptr : &blocks_.back();
        const qsizetype grown = tail ? std::min(BlockChars, 2 * tail->capacity) : FirstBlockChars;
        if (tail && tailFill_ + length <= grown) {
            std::unique_ptr<char16_t[]> text = NewText(grown);
            std::copy_n(tail->text.get(), tailFill_, text.get());
            *tail = {std::move(text), grown};
        } else {
            if (static_cast<qsizetype>(blocks_.size()) == MostBlocks) {
                throw std::bad_alloc();
            }
            const qsizetype unused = tail ? tail->capacity - tailFill_ : 0;
            const qsizetype capacity = tail ? BlockChars : FirstBlockChars;
            std::unique_ptr<char16_t[]> text = NewText(capacity);
            blocks_.push_back({std::move(text), capacity});
            taken_ += unused;
            tailFill_ = 0;
        }
    }
    CopyText(blocks_.back().text.get() + tailFill_, line);
    const Slot slot = Slot::At(blocks_.size() - 1, tailFill_, length, length);
    tailFill_ += length;
    taken_ += length;
    live_ += length;
    return slot;
}

// Packed once the dead room passes a quarter of the text, so that the text never takes much
// more than it needs; each packing follows at least that much change, so its cost is spread.
void LineStore::PackIfSparse() {
    if (taken_ - live_ > live_ / 4) {
        Pack();
    }
}

// The lines move, in the order in which they lie, each to the first place after the one before
// that can hold it. A line so never moves past where it was, nor onto a line still to move, and
// the packing needs no second copy of the text.
void LineStore::Pack() {
    if (slots_.empty()) {
        Clear();
        return;
    }
    std::vector<qsizetype> starts(blocks_.size() + 1, 0);
    for (const Slot& slot : slots_) {
        ++starts[slot.Block() + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<int> order(slots_.size());
    {
        std::vector<qsizetype> next(starts.begin(), starts.end() - 1);
        for (std::size_t index = 0; index < slots_.size(); ++index) {
            order[static_cast<std::size_t>(next[slots_[index].Block()]++)] =
                static_cast<int>(index);
        }
    }
    const auto byOffset = [this](int a, int b) {
        return slots_[static_cast<std::size_t>(a)].Offset() <
               slots_[static_cast<std::size_t>(b)].Offset();
    };
    for (std::size_t block = 0; block < blocks_.size(); ++block) {
        std::sort(order.begin() + starts[block], order.begin() + starts[block + 1], byOffset);
    }
    std::size_t block = 0;
    qsizetype fill = 0;
    taken_ = 0;
    for (const int index : order) {
        Slot& slot = slots_[static_cast<std::size_t>(index)];
        if (fill + slot.length > blocks_[block].capacity) {
            taken_ += blocks_[block].capacity - fill;
            ++block;
            fill = 0;
        }
        CopyText(blocks_[block].text.get() + fill,
                 QStringView(blocks_[slot.Block()].text.get() + slot.Offset(), slot.length));
        slot = Slot::At(block, fill, slot.length, slot.length);
        fill += slot.length;
    }
    blocks_.resize(block + 1);
    tailFill_ = fill;
    taken_ += fill;
}
