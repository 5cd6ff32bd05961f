#pragma once

#include <QHeaderView>
#include <array>

class QStandardItemModel;

// The widths of the log list's eight columns, from the margin (0) to the total (7).
using HeaderWidths = std::array<int, 8>;

// The column header above the log list (LogHeader): eight sections that the user resizes by
// dragging their dividers, the last one always taking the rest of the width. Section 3 names the
// third list column, which shows either each record's service name or its extra data.
class LogHeader final : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int SectionCount = 8;
    static constexpr int DataColumn = 3;
    static constexpr HeaderWidths DesignWidths{20, 72, 48, 223, 67, 53, 64, 45};

    explicit LogHeader(QWidget* parent = nullptr);

    HeaderWidths SectionWidths() const;
    // Sets the caption of section 3 ("Data" or "Service") and keeps its width.
    void SetDataCaption(bool dataDisplay);
    QString Caption(int section) const;

private:
    QStandardItemModel* captions_;
};
