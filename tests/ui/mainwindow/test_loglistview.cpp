#include "ui/mainwindow/LogListView.h"

#include <QApplication>
#include <QStringListModel>
#include <QTest>

namespace {

constexpr int Rows = 1000;

// Counts the repaints of the rows.
class RepaintCount final : public QObject {
public:
    explicit RepaintCount(LogListView& list)
        : list_(list) {
        list_.viewport()->installEventFilter(this);
    }
    int repaints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_.viewport() && event->type() == QEvent::Paint) {
            ++repaints;
        }
        return false;
    }

private:
    LogListView& list_;
};

// Counts the layouts of every row and the rows whose place on screen is asked for.
class CountingView final : public LogListView {
public:
    using LogListView::LogListView;
    void doItemsLayout() override {
        ++layouts;
        LogListView::doItemsLayout();
    }
    QRect visualRect(const QModelIndex& index) const override {
        ++placesAsked;
        return LogListView::visualRect(index);
    }
    int layouts = 0;
    mutable int placesAsked = 0;
};

} // namespace

class TestLogListView : public QObject {
    Q_OBJECT

private slots:
    void changedTextRepaintsWithoutVisitingEveryRow();
};

// A row count that changes lays the rows out again; a changed text of every row only repaints
// them, without a layout or a look at each row's place.
void TestLogListView::changedTextRepaintsWithoutVisitingEveryRow() {
    QStringList lines;
    for (int row = 0; row < Rows; ++row) {
        lines << QString::number(row);
    }
    QStringListModel model(lines);
    CountingView list;
    list.setUniformItemSizes(true);
    list.setModel(&model);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    RepaintCount counted(list);
    QCoreApplication::processEvents();

    list.layouts = 0;
    list.placesAsked = 0;
    counted.repaints = 0;
    model.setData(model.index(0), QStringLiteral("changed"));
    emit model.dataChanged(model.index(0), model.index(Rows - 1));
    QCoreApplication::processEvents();
    QCOMPARE(list.layouts, 0);
    QVERIFY2(list.placesAsked < Rows / 10, QByteArray::number(list.placesAsked).constData());
    QVERIFY(counted.repaints > 0);

    model.insertRows(Rows, 1);
    QCoreApplication::processEvents();
    QVERIFY(list.layouts > 0);
}

QTEST_MAIN(TestLogListView)
#include "test_loglistview.moc"
