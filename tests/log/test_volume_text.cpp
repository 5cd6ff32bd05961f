/*
 * Checks both directions between a byte count and its text. VolumeText writes a count in steps of
 * 1024 with one rounded decimal from KiB up, and ReadVolumeText turns typed text back into bytes
 * or gives no value when it refuses it. Each direction has a table of rows and one slot that runs
 * once per row.
 */
#include "log/VolumeText.h"

#include <QTest>

class TestVolumeText : public QObject {
    Q_OBJECT

private slots:
    void shownInBinaryUnits_data() {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << quint64{0} << QStringLiteral("0 B");
        QTest::newRow("below a KiB") << quint64{1023} << QStringLiteral("1023 B");
        QTest::newRow("a KiB") << quint64{1024} << QStringLiteral("1.0 KiB");
        QTest::newRow("half up") << quint64{1024 + 52} << QStringLiteral("1.1 KiB");
        QTest::newRow("below half") << quint64{1024 + 51} << QStringLiteral("1.0 KiB");
        // 1048575 bytes are 1023.999 KiB, which one decimal would turn into 1024.0 KiB; the text
        // moves on to 1.0 MiB instead.
        QTest::newRow("rounds into the next unit")
            << quint64{1024 * 1024 - 1} << QStringLiteral("1.0 MiB");
        QTest::newRow("GiB") << quint64{1288490189} << QStringLiteral("1.2 GiB");
        // TiB is the last unit: 5 times 2^50 bytes are 5120 TiB, and the number before the unit
        // simply grows.
        QTest::newRow("TiB stays TiB")
            << quint64{5} * (quint64{1} << 50) << QStringLiteral("5120.0 TiB");
        QTest::newRow("largest") << ~quint64{0} << QStringLiteral("16777216.0 TiB");
    }
    void shownInBinaryUnits() {
        QFETCH(quint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(VolumeText(bytes), text);
    }

    void typedVolumesRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes"); // -1: refused
        QTest::newRow("bytes") << QStringLiteral("1500") << qint64{1500};
        QTest::newRow("B") << QStringLiteral("1500 B") << qint64{1500};
        QTest::newRow("GiB") << QStringLiteral("2 GiB") << qint64{2147483648};
        QTest::newRow("decimal") << QStringLiteral("1.5GiB") << qint64{1610612736};
        QTest::newRow("short unit") << QStringLiteral(" 500 m ") << qint64{524288000};
        QTest::newRow("GB as GiB") << QStringLiteral("10 GB") << qint64{10737418240};
        // 0.1 times 1024 is 102.4, so the nearest whole byte is 102.
        QTest::newRow("fraction rounded") << QStringLiteral("0.1 KiB") << qint64{102};
        QTest::newRow("empty") << QString() << qint64{-1};
        QTest::newRow("negative") << QStringLiteral("-1 GiB") << qint64{-1};
        QTest::newRow("unknown unit") << QStringLiteral("3 parsecs") << qint64{-1};
        QTest::newRow("two points") << QStringLiteral("1.2.3 MiB") << qint64{-1};
        QTest::newRow("bare point") << QStringLiteral(". MiB") << qint64{-1};
        // This count would still fit in quint64, which reaches just under 16777216 TiB, yet it
        // lies above 2^63 bytes, or 8388608 TiB, and is refused.
        QTest::newRow("too large") << QStringLiteral("9000000 TiB") << qint64{-1};
    }
    void typedVolumesRead() {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        const std::optional<quint64> read = ReadVolumeText(text);
        if (bytes < 0) {
            QVERIFY(!read);
        } else {
            // QVERIFY leaves the slot on failure, so the optional is not dereferenced without a
            // value.
            QVERIFY(read);
            QCOMPARE(*read, static_cast<quint64>(bytes));
        }
    }
};

QTEST_APPLESS_MAIN(TestVolumeText)
#include "test_volume_text.moc"
