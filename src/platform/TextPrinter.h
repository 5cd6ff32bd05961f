#pragma once

#include "platform/TextChannelLayout.h"
#include "platform/TextTable.h"

#include <QPainter>
#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// The title of every print job the system starts, shown in the print queue and in a PDF's
// document properties.
inline constexpr QStringView PrintJobTitle = u"Brevolant Report";

class TextPrinter;

// Writes the text of one print job to the channel.
using PrintedText = std::function<void(TextPrinter& channel)>;

// The printer text channel that the reports write their lines to: one print job, drawn from the
// top left corner of the device's printable area in the font the device starts with (the
// application's default font at the device's resolution; the reports set no font), laid out by
// TextChannelLayout. There are no headings, page numbers or margins beyond the device's own.
class TextPrinter {
public:
    // The job goes to the printer chosen in the print dialog and is listed under its title.
    explicit TextPrinter(QPrinter& printer);
    // The job becomes a PDF document that carries its title.
    explicit TextPrinter(QPdfWriter& writer);
    // A job still open is ended, so the pages written so far are not lost.
    ~TextPrinter();

    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    // Prints one job titled PrintJobTitle: opens the device, lets text write to the channel and
    // ends the job. When text throws, the job still ends with the lines written so far and the
    // error goes on to the caller. False when the device cannot be opened (no printer, a file
    // that cannot be written); text is not called then.
    [[nodiscard]] bool Print(const PrintedText& text);
    // While printing: one line, and the rows of a table with its columns lined up.
    void WriteLine(const QString& text);
    void WriteTable(const TextTable& table);
    int PageCount() const;

private:
    TextPrinter(QPagedPaintDevice& device, std::function<void(const QString&)> nameJob);

    bool Begin();
    // Ends the job and hands its pages to the printer.
    void End();

    QPagedPaintDevice& device_;
    std::function<void(const QString&)> nameJob_;
    QPainter painter_;
    std::optional<TextChannelLayout> layout_;
    int ascent_ = 0;
    int pagesStarted_ = 0;
};
