/*
 * Draws lines of text on a paged Qt device. Print names the job, begins the painter and hands
 * itself to the callback, whose WriteLine and WriteTable calls take their positions from layout_
 * before anything is drawn. pagesStarted_ is kept level with the layout's page count.
 */
#include "platform/TextPrinter.h"

#include <QPdfWriter>
#include <QPrinter>

TextPrinter::TextPrinter(QPrinter& printer)
    : TextPrinter(printer, [&printer](const QString& title) { printer.setDocName(title); }) {
}

TextPrinter::TextPrinter(QPdfWriter& writer)
    : TextPrinter(writer, [&writer](const QString& title) { writer.setTitle(title); }) {
}

TextPrinter::TextPrinter(QPagedPaintDevice& device, std::function<void(const QString&)> nameJob)
    : device_(device)
    , nameJob_(std::move(nameJob)) {
}

TextPrinter::~TextPrinter() {
    End();
}

bool TextPrinter::Print(const PrintedText& text) {
    if (!Begin()) {
        return false;
    }
    try {
        text(*this);
    } catch (...) {
        End();
        throw;
    }
    End();
    return true;
}

bool TextPrinter::Begin() {
    nameJob_(PrintJobTitle.toString());
    if (!painter_.begin(&device_)) {
        return false;
    }
    const QFontMetrics metrics = painter_.fontMetrics();
    ascent_ = metrics.ascent();
    pagesStarted_ = 1;
    // A new layout for each job starts again at page 0; the metrics are copied into the lambda
    // because it outlives this call.
    layout_.emplace(TextChannelLayout::Font{[metrics](QStringView text) {
                                                return metrics.horizontalAdvance(text.toString());
                                            },
                                            metrics.height(), metrics.averageCharWidth()},
                    device_.width(), device_.height());
    return true;
}

void TextPrinter::WriteLine(const QString& text) {
    Q_ASSERT(layout_);
    const QList<TextRun> runs = layout_->WriteLine(text);
    // A line may open a page without drawing on it (a line with no text at the top of a page).
    for (const TextRun& run : runs) {
        // Pages count from 0: with one page started, a run on page 1 opens one page and leaves
        // pagesStarted_ at 2.
        for (; pagesStarted_ <= run.page; ++pagesStarted_) {
            device_.newPage();
        }
        // drawText takes the baseline, while run.y is the top of the line.
        painter_.drawText(run.x, run.y + ascent_, run.text);
    }
    for (; pagesStarted_ < layout_->PageCount(); ++pagesStarted_) {
        device_.newPage();
    }
}

void TextPrinter::WriteTable(const TextTable& table) {
    Q_ASSERT(layout_);
    for (const QString& line : layout_->TableLines(table)) {
        WriteLine(line);
    }
}

void TextPrinter::End() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

int TextPrinter::PageCount() const {
    // The layout outlives End, so the count can still be read after printing.
    return layout_ ? layout_->PageCount() : 0;
}
