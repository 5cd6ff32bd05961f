#include "records/LineStore.h"

#include <QStringList>
#include <QTest>

// A copy of a store, new or over another store's blocks, holds the same lines as the store, over
// several blocks and with the dead room that changes leave, and each goes its own way after.
class TestLineStore : public QObject {
    Q_OBJECT

private slots:
    void copyHoldsTheSameLines();
};

namespace {

QStringList Lines(const LineStore& store) {
    QStringList lines;
    for (int index = 0; index < store.Count(); ++index) {
        lines.append(store.View(index).toString());
    }
    return lines;
}

} // namespace

void TestLineStore::copyHoldsTheSameLines() {
    LineStore store;
    for (int index = 0; index < 3000; ++index) {
        store.Insert(index, QString(index % 200 + 1, QChar(u'a' + index % 26)));
    }
    for (int index = 0; index < 3000; index += 7) {
        store.Put(index, QStringLiteral("short"));
    }
    for (int index = 0; index < 100; ++index) {
        store.Remove(index * 3);
    }
    const QStringList before = Lines(store);
    LineStore copy(store);
    QCOMPARE(Lines(copy), before);
    copy.Put(0, QString(LineStore::LongestLine, u'z'));
    copy.Insert(1, QStringLiteral("new"));
    for (int index = 0; index < 2000; ++index) {
        copy.Put(index + 2, QStringLiteral("x"));
    }
    QCOMPARE(Lines(store), before);
    store.Remove(0);
    QCOMPARE(copy.View(0).toString(), QString(LineStore::LongestLine, u'z'));
    QCOMPARE(copy.View(1).toString(), QStringLiteral("new"));
    QCOMPARE(copy.View(2).toString(), QStringLiteral("x"));
    QCOMPARE(copy.Count(), before.size() + 1);
    // Copied into again, over its own blocks.
    copy = store;
    QCOMPARE(Lines(copy), Lines(store));
    copy.Insert(0, QStringLiteral("again"));
    QCOMPARE(Lines(store), before.mid(1));
}

QTEST_GUILESS_MAIN(TestLineStore)
#include "test_linestore.moc"
