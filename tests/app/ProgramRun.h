#pragma once

#include "RecordLines.h"
#include "TempHome.h"
#include "platform/InstanceChannel.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "timing/SessionJournal.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QTime>
#include <unistd.h>
#include <vector>

inline constexpr qint64 ModemStatusRegister = 766; // COM2's base address 0x2F8 + 6
inline constexpr char CarrierUp = '\xB0';
inline constexpr char CarrierDown = '\x30';

// The installed program itself, in a home of its own, with a plain file standing in for the
// machine's I/O ports unless the test names other modem keys.
class ProgramRun {
public:
    // moreData "1" asks for the additional data at the end of every session.
    explicit ProgramRun(const QString& moreData = QStringLiteral("0")) {
        registers_ = home_.Write(QStringLiteral("ports"), QByteArray(1024, CarrierDown));
        home_.Write(QStringLiteral("brevolnt.ini"),
                    "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + registers_.toUtf8() +
                        "\r\n");
        const QString tariff = ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.6000")},
                                            {ServiceField::NegDelay, QStringLiteral(" 2")},
                                            {ServiceField::MoreData, moreData}});
        home_.Write(QStringLiteral("brevolnt.sdf"), tariff.toUtf8() + "\r\n");
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BREVOLNT_HOME"), home_.Path(QString()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.Path(QString()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        return environment;
    }

    void Start(QProcess& process, const QStringList& arguments) const {
        process.setProcessEnvironment(Environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(BREVOLNT_PROGRAM), arguments);
    }

    // Detects the carrier by other keys of [Modem] than the register's.
    void SetModemKeys(const QByteArray& keys) const {
        home_.Write(QStringLiteral("brevolnt.ini"), "[Modem]\r\nPort=2\r\n" + keys);
    }

    // The plain file that stands in for the I/O ports.
    const QString& RegisterFile() const { return registers_; }

    void SetCarrier(char status) const {
        QFile file(registers_);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(ModemStatusRegister));
        QCOMPARE(file.write(&status, 1), qint64(1));
    }

    QStringList Log() const {
        RecordList log;
        if (QFile::exists(home_.Path(QStringLiteral("brevolnt.bvl")))) {
            log.LoadLines(home_.Path(QStringLiteral("brevolnt.bvl")));
        }
        return LinesOf(log);
    }

    std::vector<JournalEntry> Journal() const {
        return SessionJournal(home_.Path(QStringLiteral("brevolnt.session"))).Read();
    }
    // The timed length that the journal holds for the last session in it; -1 without a journal.
    qint64 JournaledMs() const {
        const std::vector<JournalEntry> entries = Journal();
        return entries.empty() ? -1 : entries.back().elapsedMs;
    }
    QByteArray SettingsFile() const { return home_.Read(QStringLiteral("brevolnt.ini")); }
    void WriteFile(const QString& name, const QByteArray& bytes) const { home_.Write(name, bytes); }
    QString Path(const QString& name) const { return home_.Path(name); }
    // The save locks left in the home.
    QStringList LockFiles() const {
        return QDir(home_.Path(QString())).entryList({QStringLiteral("*.lock")}, QDir::Files);
    }

    // Whether a copy listens for later copies, which it does once its start-up is done.
    bool Listening() const {
        QLocalSocket socket;
        socket.connectToServer(
            InstanceChannel::NameIn(home_.Path(QString()), home_.Path(QString())));
        return socket.waitForConnected(1000);
    }

private:
    TempHome home_;
    QString registers_;
};

// The one record of a session of the run's tariff that lasted from about 2.5 s (a tick more
// on a busy machine) with the 2 s negotiation delay added at its end, costed at 0.60 a minute,
// which is one hundredth a second.
inline void VerifyTimedSession(const QString& record) {
    QCOMPARE(TabField(record, LogField::ServiceName), QStringLiteral("Net"));
    QCOMPARE(TabField(record, LogField::Id), QStringLiteral("NET"));
    const QString duration = TabField(record, LogField::Duration);
    QVERIFY2(duration >= QStringLiteral("00:00:04") && duration <= QStringLiteral("00:00:08"),
             qPrintable(duration));
    const int seconds = QTime(0, 0).secsTo(QTime::fromString(duration, QStringLiteral("hh:mm:ss")));
    QCOMPARE(TabField(record, LogField::TelecomAmount),
             QStringLiteral("00.%1").arg(seconds, 2, 10, QChar(u'0')));
}
