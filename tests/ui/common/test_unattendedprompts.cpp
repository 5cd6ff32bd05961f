#include "RecordingNotifier.h"
#include "ui/common/UnattendedPrompts.h"

#include <QTest>

class TestUnattendedPrompts : public QObject {
    Q_OBJECT

private slots:
    void endedFromOutsideNothingWaits();
};

// Once the program is ended from outside, a message goes to the standard error, an error also
// to the desktop's notes, and a question is answered OK: no box waits for an answer.
void TestUnattendedPrompts::endedFromOutsideNothingWaits() {
    RecordingNotifier notifier;
    UnattendedPrompts prompts(notifier);
    prompts.SetUnattended(true);
    QTest::ignoreMessage(QtWarningMsg, "Cannot open file a");
    prompts.Warning(QStringLiteral("Cannot open file a"));
    QTest::ignoreMessage(QtCriticalMsg, "Cannot create file b");
    prompts.Error(QStringLiteral("Cannot create file b"));
    QTest::ignoreMessage(QtInfoMsg, "Timer is Running - Close Anyway? OK");
    QVERIFY(prompts.Confirm(QStringLiteral("Timer is Running - Close Anyway?")));
    QCOMPARE(notifier.notes, QStringList{QStringLiteral(
                                 "Brevolant was ended from outside | Cannot create file b")});
}

QTEST_MAIN(TestUnattendedPrompts)
#include "test_unattendedprompts.moc"
