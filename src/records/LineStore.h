#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <vector>

#ifndef NDEBUG
#define BREVOLNT_CHECKED_VIEWS 1
#endif

class LineStore;

// A view of one line of a LineStore, valid until the next change of the store. A line is held
// as a LineView, never as a bare QStringView, wherever the store could change while it is held;
// it gives its text as a QStringView (converting, or Text()) for use within one expression.
//
// In builds with checks (debug and sanitizer builds) the view remembers its store and the
// store's generation when it was taken, and reading it after any change of the store stops the
// program: the text it points to may by then be another line's, in blocks that stay allocated,
// so no sanitizer would see it. In release builds it is the bare view and costs nothing more.
class LineView {
public:
    LineView() = default;

    inline QStringView Text() const;
    operator QStringView() const { return Text(); }
    qsizetype size() const { return Text().size(); }
    bool isEmpty() const { return Text().isEmpty(); }
    QString toString() const { return Text().toString(); }
    friend bool operator==(const LineView& view, QStringView text) { return view.Text() == text; }

private:
    friend class LineStore;
#ifdef BREVOLNT_CHECKED_VIEWS
    LineView(QStringView text, const LineStore* store, quint64 generation)
        : text_(text)
        , store_(store)
        , generation_(generation) {
    }
#else
    explicit LineView(QStringView text)
        : text_(text) {
    }
#endif

    QStringView text_;
#ifdef BREVOLNT_CHECKED_VIEWS
    const LineStore* store_ = nullptr;
    quint64 generation_ = 0;
#endif
};

// Lines of at most 255 characters held compactly, so that a log of a million records costs
// little more than its text: the text of the lines lies in large blocks, a line never across
// two, and each line has one small slot that says where. Moving lines moves only slots; a line
// rewritten to a text that fits its room stays where it is, a longer one goes to the end; once
// too much room is dead, the text is packed again in place.
//
// A view of a line (LineView) is valid until the next change of the store. A line given to a
// change may be a view of the store itself.
class LineStore {
public:
    static constexpr qsizetype LongestLine = 255;

    LineStore() = default;
    LineStore(const LineStore& other);
    LineStore& operator=(const LineStore& other);
    LineStore(LineStore&& other) noexcept;
    LineStore& operator=(LineStore&& other) noexcept;
    ~LineStore() = default;

    int Count() const { return static_cast<int>(slots_.size()); }
    // The index must be below Count().
    LineView View(int index) const {
#ifdef BREVOLNT_CHECKED_VIEWS
        return LineView(Text(index), this, generation_);
#else
        return LineView(Text(index));
#endif
    }

    // Each line must be at most LongestLine long; the index at most Count() (Insert) or below it.
    void Insert(int index, QStringView line);
    void Put(int index, QStringView line);
    void Remove(int index);
    // Removes every empty line; returns whether there was one.
    bool RemoveEmpty();
    void Clear();

private:
    // A block of 64 KiB: large enough that a million lines take a few thousand, small enough
    // that starting one never doubles the memory.
    static constexpr int BlockBits = 15;
    static constexpr qsizetype BlockChars = qsizetype{1} << BlockBits;
    // Slots name at most this many blocks, some 8 GiB of text.
    static constexpr qsizetype MostBlocks = qsizetype{1} << (32 - BlockBits);

    // Six bytes: where the line begins, as its block times the block's size plus the offset in
    // it, in two halves, and its length and room.
    struct Slot {
        quint16 startLow;
        quint16 startHigh;
        quint8 length;
        // The characters the line may take where it is.
        quint8 room;

        static Slot At(std::size_t block, qsizetype offset, qsizetype length, qsizetype room) {
            const quint32 start =
                (static_cast<quint32>(block) << BlockBits) | static_cast<quint32>(offset);
            return {static_cast<quint16>(start), static_cast<quint16>(start >> 16),
                    static_cast<quint8>(length), static_cast<quint8>(room)};
        }
        quint32 Start() const { return quint32{startLow} | (quint32{startHigh} << 16); }
        std::size_t Block() const { return Start() >> BlockBits; }
        qsizetype Offset() const { return Start() & (BlockChars - 1); }
    };
    static_assert(sizeof(Slot) == 6);
    struct Block {
        std::unique_ptr<char16_t[]> text;
        qsizetype capacity = 0;
    };

    friend class LineView;

    QStringView Text(int index) const {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        return QStringView(blocks_[slot.Block()].text.get() + slot.Offset(), slot.length);
    }
    // Every change, and every store taking another's lines, gives the store a generation that no
    // store had before, so that a view taken before it can tell.
    void Changed() {
#ifdef BREVOLNT_CHECKED_VIEWS
        generation_ = NewGeneration();
#endif
    }
#ifdef BREVOLNT_CHECKED_VIEWS
    static quint64 NewGeneration();
    [[noreturn]] static void ReadAfterChange();
#endif

    Slot Place(QStringView line);
    void PackIfSparse();
    void Pack();

    std::vector<Block> blocks_;
    std::vector<Slot> slots_;
    // How much of the last block is taken.
    qsizetype tailFill_ = 0;
    // The characters of every block before the last and of the taken part of the last, and
    // those of them that lines hold.
    qsizetype taken_ = 0;
    qsizetype live_ = 0;
#ifdef BREVOLNT_CHECKED_VIEWS
    quint64 generation_ = NewGeneration();
#endif
};

QStringView LineView::Text() const {
#ifdef BREVOLNT_CHECKED_VIEWS
    if (store_ != nullptr && store_->generation_ != generation_) {
        LineStore::ReadAfterChange();
    }
#endif
    return text_;
}
