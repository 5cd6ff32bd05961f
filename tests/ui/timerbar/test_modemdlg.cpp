/*
 * Opens the modem dialog with a known setup, plays the user's part while it is shown and checks
 * the setup that comes back. Execute blocks until the dialog closes, so each test queues its
 * answer first; the checks after Execute look at the returned ModemSetup or at the dialog object,
 * which outlives its closing. A fake sysfs folder stands for the machine's network interfaces, a
 * lister function for NetworkManager and a recorder for the help window. The folder and the
 * recorder are members shared by the tests, so what one test leaves in them the next can meet.
 */
#include "AccessKeys.h"
#include "FakeSysfs.h"
#include "HelpRecorder.h"
#include "ModalAnswer.h"
#include "ui/timerbar/TConnectionsDlg.h"
#include "ui/timerbar/TModemDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Ports count from 1 and devices from 0, so port 2 belongs to devices[1], /dev/ttyUSB0. That name
// differs in kind from its neighbours, which lets a check tell the right device from one that is
// off by a place. Port 0 stands for no port chosen, as in cancelKeepsTheSetup.
ModemSetup Setup(int port, CarrierMethod method, const QString& sysfsFolder) {
    ModemSetup setup;
    setup.port = port;
    setup.method = method;
    setup.devices = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0"),
                     QStringLiteral("/dev/ttyS2"), QStringLiteral("/dev/ttyS3")};
    setup.interfaceName = QStringLiteral("ppp0");
    setup.sysfsFolder = sysfsFolder;
    return setup;
}

// Answers the dialog's next opening; a check that fails in the answer still closes it, so the
// test ends instead of waiting.
void Answer(std::function<void(TModemDlg*)> answer) {
    // The static_cast checks nothing, so the next modal window has to be a TModemDlg. Queue the
    // answer before calling Execute, which does not return until the dialog is closed.
    AnswerNextModal([answer = std::move(answer)](QWidget* modal) {
        auto* dialog = static_cast<TModemDlg*>(modal);
        // A failed QVERIFY or QCOMPARE returns only from the lambda it stands in, so without the
        // guard the dialog would stay open and Execute would not return. After OK or Cancel the
        // dialog is already hidden, and reject() is left out so that the user's result stands.
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        answer(dialog);
    });
}

// Gives the list entries in order, without the text typed into an editable box: with wwan0 listed
// and ppp0 typed, the result is wwan0 alone.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items.append(box->itemText(i));
    }
    return items;
}

} // namespace

// Qt Test runs the slots in the order declared here, on one object. opensWithTheSetup expects
// wwan0 alone in the interface list and stands ahead of interfaceChosenByName, which adds usb0 to
// the same fake folder; mind this when moving or adding a test.
class TestModemDlg : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void opensWithTheSetup();
    void deviceFollowsThePort();
    void interfaceChosenByName();
    void cancelKeepsTheSetup();
    void volumeInterfaceChosen();
    void volumeOfTheInterfaceMethodIsTheCarriers();
    void networkManagerConnectionAndIds();
    void problemReadableInEitherPalette_data();
    void problemReadableInEitherPalette();
    void helpIsTopicOne();

private:
    FakeSysfs sysfs_;
    // Collects the help topics asked for in all the tests, so helpIsTopicOne empties it before it
    // compares.
    HelpRecorder help_;
};

void TestModemDlg::layout_data() {
    // layout() runs once for each row, with a fresh dialog. The rectangles are x, y, width and
    // height: MethodGroup covers the rows 177 to 440, so the label at 449 leaves eight rows free
    // below it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The port choice stands as it always has; the method lies below it.
    QTest::newRow("RadioGroup") << QStringLiteral("RadioGroup") << QRect(8, 8, 161, 161);
    QTest::newRow("Com1") << QStringLiteral("Com1") << QRect(24, 40, 129, 17);
    QTest::newRow("Com2") << QStringLiteral("Com2") << QRect(24, 69, 113, 17);
    QTest::newRow("Com3") << QStringLiteral("Com3") << QRect(24, 99, 121, 17);
    QTest::newRow("Com4") << QStringLiteral("Com4") << QRect(24, 128, 121, 17);
    QTest::newRow("MethodGroup") << QStringLiteral("MethodGroup") << QRect(8, 177, 260, 264);
    QTest::newRow("VolumeInterfaceLabel")
        << QStringLiteral("VolumeInterfaceLabel") << QRect(24, 449, 236, 17);
    QTest::newRow("VolumeInterfaceName")
        << QStringLiteral("VolumeInterfaceName") << QRect(44, 470, 216, 25);
}

void TestModemDlg::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TModemDlg dialog(help_);
    // The dialog is closed at once. Its title, size and child geometry can still be read
    // afterwards, because the object lives on the stack until the test ends.
    Answer([](TModemDlg* shown) { shown->OkButton()->click(); });
    dialog.Execute(Setup(2, CarrierMethod::Driver, sysfs_.Folder()), QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Port"));
    QCOMPARE(dialog.size(), QSize(276, 505));
    QCOMPARE(dialog.findChild<QWidget*>(name)->geometry(), geometry);
    // The method's controls lie on its frame, one below the other.
    const QRect frame = dialog.findChild<QWidget*>(QStringLiteral("MethodGroup"))->geometry();
    // geometry() is relative to a widget's parent, so the containment check below means something
    // only while these controls and the group frame share one parent.
    QList<QWidget*> controls{dialog.MethodButton(CarrierMethod::Register),
                             dialog.MethodButton(CarrierMethod::Driver),
                             dialog.DeviceBox(),
                             dialog.MethodButton(CarrierMethod::Interface),
                             dialog.InterfaceBox(),
                             dialog.MethodButton(CarrierMethod::NetworkManager),
                             dialog.ConnectionBox(),
                             dialog.MeteredOnlyBox()};
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QVERIFY(frame.contains(controls[i]->geometry()));
        if (i > 0) {
            // QRect::bottom() is y + height - 1: a control at y 200 that is 17 high has its bottom
            // at 216, so the next one may begin at 216 or lower.
            QVERIFY(controls[i]->y() >= controls[i - 1]->geometry().bottom());
        }
    }
}

void TestModemDlg::opensWithTheSetup() {
    // wwan0 is to be offered and lo is not; the list compared below holds wwan0 alone.
    sysfs_.SetInterface(QStringLiteral("wwan0"), FakeSysfs::UpFlags, "up");
    sysfs_.SetInterface(QStringLiteral("lo"), "0x9", "unknown");
    TModemDlg dialog(help_);
    QWidget* focused = nullptr;
    Answer([&focused](TModemDlg* shown) {
        // The focus is noted while the dialog is open and compared after it has closed, where a
        // failed check ends the test function itself.
        focused = shown->focusWidget();
        shown->CancelButton()->click();
    });
    dialog.Execute(Setup(2, CarrierMethod::Driver, sysfs_.Folder()), QString());
    QVERIFY(dialog.PortButton(2)->isChecked());
    QVERIFY(dialog.MethodButton(CarrierMethod::Driver)->isChecked());
    QCOMPARE(dialog.DeviceBox()->currentText(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(dialog.DeviceBox()->isEnabled());
    QVERIFY(!dialog.InterfaceBox()->isEnabled());
    // ppp0 does not exist while offline and is still the name shown.
    QCOMPARE(Items(dialog.InterfaceBox()), QStringList{QStringLiteral("wwan0")});
    QCOMPARE(dialog.InterfaceBox()->currentText(), QStringLiteral("ppp0"));
    QCOMPARE(focused, dialog.OkButton());
}

// Each port has its own device; switching ports in the dialog keeps what was typed for each.
void TestModemDlg::deviceFollowsThePort() {
    TModemDlg dialog(help_);
    Answer([](TModemDlg* shown) {
        // Port 2 is checked at first, so this edit belongs to devices[1]. Going to port 3 has to
        // store it before the box takes the text of devices[2]; the way back to port 2 proves that
        // it was stored.
        shown->DeviceBox()->setEditText(QStringLiteral("/dev/ttyACM1"));
        shown->PortButton(3)->click();
        QCOMPARE(shown->DeviceBox()->currentText(), QStringLiteral("/dev/ttyS2"));
        shown->DeviceBox()->setEditText(QStringLiteral("/dev/serial/by-id/usb-modem"));
        shown->PortButton(2)->click();
        QCOMPARE(shown->DeviceBox()->currentText(), QStringLiteral("/dev/ttyACM1"));
        shown->PortButton(3)->click();
        shown->OkButton()->click();
    });
    const ModemSetup chosen =
        dialog.Execute(Setup(2, CarrierMethod::Driver, sysfs_.Folder()), QString());
    QCOMPARE(chosen.port, 3);
    QCOMPARE(chosen.method, CarrierMethod::Driver);
    // OK returns the edits of both ports, not just that of the port left checked.
    QCOMPARE(chosen.devices[1], QStringLiteral("/dev/ttyACM1"));
    QCOMPARE(chosen.devices[2], QStringLiteral("/dev/serial/by-id/usb-modem"));
}

void TestModemDlg::interfaceChosenByName() {
    sysfs_.SetInterface(QStringLiteral("usb0"), FakeSysfs::UpFlags, "up");
    TModemDlg dialog(help_);
    Answer([](TModemDlg* shown) {
        shown->MethodButton(CarrierMethod::Interface)->click();
        // The port does not matter to an interface.
        QVERIFY(!shown->PortButton(1)->isEnabled());
        QVERIFY(!shown->DeviceBox()->isEnabled());
        QVERIFY(shown->InterfaceBox()->isEnabled());
        // The interface is first picked from the list, then overtyped with a name that need not be
        // in it. The blanks around the name check that it is trimmed.
        shown->InterfaceBox()->setCurrentIndex(
            shown->InterfaceBox()->findText(QStringLiteral("usb0")));
        QCOMPARE(shown->InterfaceBox()->currentText(), QStringLiteral("usb0"));
        shown->InterfaceBox()->setEditText(QStringLiteral(" wwan1 "));
        shown->OkButton()->click();
    });
    const ModemSetup chosen =
        dialog.Execute(Setup(1, CarrierMethod::Register, sysfs_.Folder()), QString());
    // The port buttons were disabled, yet the port and its device come back as they went in, so a
    // later change to another method finds them again.
    QCOMPARE(chosen.port, 1);
    QCOMPARE(chosen.method, CarrierMethod::Interface);
    QCOMPARE(chosen.interfaceName, QStringLiteral("wwan1"));
    QCOMPARE(chosen.devices[0], QStringLiteral("/dev/ttyS0"));
}

void TestModemDlg::cancelKeepsTheSetup() {
    TModemDlg dialog(help_);
    // Port 0 matches none of the four buttons, so the dialog opens with no port checked.
    const ModemSetup setup = Setup(0, CarrierMethod::Register, sysfs_.Folder());
    Answer([](TModemDlg* shown) {
        for (int port = 1; port <= 4; ++port) {
            QVERIFY(!shown->PortButton(port)->isChecked());
        }
        QVERIFY(!shown->DeviceBox()->isEnabled());
        shown->MethodButton(CarrierMethod::Interface)->click();
        shown->InterfaceBox()->setEditText(QStringLiteral("wwan0"));
        shown->CancelButton()->click();
    });
    // Cancel has to return the setup passed in, whatever was clicked or typed before. The problem
    // text makes the dialog 48 pixels taller than the 505 of layout(), 553 in all.
    QCOMPARE(dialog.Execute(setup, QStringLiteral("Cannot open /dev/port")), setup);
    QCOMPARE(dialog.height(), 505 + 48);
    // OK without a port checked keeps the port.
    Answer([](TModemDlg* shown) { shown->OkButton()->click(); });
    // The same dialog object is opened a second time. The method and the interface name entered
    // before Cancel must not come back, or the result would differ from the setup.
    QCOMPARE(dialog.Execute(setup, QString()), setup);
}

void TestModemDlg::volumeInterfaceChosen() {
    sysfs_.SetInterface(QStringLiteral("wwan0"), FakeSysfs::UpFlags, "up");
    TModemDlg dialog(help_);
    ModemSetup setup = Setup(2, CarrierMethod::Driver, sysfs_.Folder());
    setup.volumeInterface = u"ppp0"_s;
    Answer([](TModemDlg* shown) {
        QCOMPARE(AccessKeyClashes(*shown), QStringList());
        QCOMPARE(LabelsWithoutBuddy(*shown), QStringList());
        QVERIFY(shown->VolumeInterfaceBox()->isEnabled());
        QCOMPARE(shown->VolumeInterfaceBox()->currentText(), u"ppp0"_s);
        QVERIFY(Items(shown->VolumeInterfaceBox()).contains(u"wwan0"_s));
        // An access key reaches only the active window.
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(shown, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(shown->focusWidget(), shown->VolumeInterfaceBox());
        shown->VolumeInterfaceBox()->setEditText(u" wwan0 "_s);
        shown->OkButton()->click();
    });
    QCOMPARE(dialog.Execute(setup, QString()).volumeInterface, u"wwan0"_s);
    // Emptied, no volume is counted.
    Answer([](TModemDlg* shown) {
        // The second opening starts from the same setup, with ppp0 in the box again, because the
        // first result was not put back into it. Emptying the box is therefore a real change.
        shown->VolumeInterfaceBox()->setEditText(QString());
        shown->OkButton()->click();
    });
    QCOMPARE(dialog.Execute(setup, QString()).volumeInterface, QString());
}

// The interface method counts the carrier's interface: the box shows it, disabled, and the
// volume interface of the other methods comes back unchanged.
void TestModemDlg::volumeOfTheInterfaceMethodIsTheCarriers() {
    TModemDlg dialog(help_);
    ModemSetup setup = Setup(2, CarrierMethod::Interface, sysfs_.Folder());
    setup.volumeInterface = u"ppp1"_s;
    Answer([](TModemDlg* shown) {
        // The carrier's ppp0 is shown in place of the stored ppp1, and typing wwan1 as the
        // interface is mirrored at once. Driver brings ppp1 back and unlocks the box. OK is
        // pressed under Interface, where the box mirrors the carrier, so ppp1 in the result proves
        // that the mirrored name was not stored.
        QVERIFY(!shown->VolumeInterfaceBox()->isEnabled());
        QCOMPARE(shown->VolumeInterfaceBox()->currentText(), u"ppp0"_s);
        shown->InterfaceBox()->setEditText(u"wwan1"_s);
        QCOMPARE(shown->VolumeInterfaceBox()->currentText(), u"wwan1"_s);
        shown->MethodButton(CarrierMethod::Driver)->click();
        QVERIFY(shown->VolumeInterfaceBox()->isEnabled());
        QCOMPARE(shown->VolumeInterfaceBox()->currentText(), u"ppp1"_s);
        shown->MethodButton(CarrierMethod::Interface)->click();
        shown->OkButton()->click();
    });
    const ModemSetup chosen = dialog.Execute(setup, QString());
    QCOMPARE(chosen.interfaceName, u"wwan1"_s);
    QCOMPARE(chosen.volumeInterface, u"ppp1"_s);
}

// NetworkManager's connections fill the choice and the table of service ids; the table keeps
// the settings' rows first, and what OK returns is every row as the user left it.
void TestModemDlg::networkManagerConnectionAndIds() {
    TModemDlg dialog(help_);
    // A fixed list takes the place of NetworkManager's own, so the result does not depend on the
    // machine. It is set before Execute so that the dialog can fill its box from it.
    dialog.SetConnectionLister([] { return QStringList{u"Home"_s, u"Phone"_s}; });
    ModemSetup setup = Setup(2, CarrierMethod::Driver, sysfs_.Folder());
    setup.connections = {{u"5f1e-0002"_s, u"NET"_s, false}};
    Answer([](TModemDlg* shown) {
        QVERIFY(!shown->ConnectionBox()->isEnabled());
        shown->MethodButton(CarrierMethod::NetworkManager)->click();
        QVERIFY(!shown->PortButton(1)->isEnabled());
        QVERIFY(shown->ConnectionBox()->isEnabled());
        // The entry *metered* comes from the dialog, ahead of the two names the lister gives.
        QCOMPARE(Items(shown->ConnectionBox()),
                 (QStringList{u"*metered*"_s, u"Home"_s, u"Phone"_s}));
        shown->ConnectionBox()->setEditText(u" Phone "_s);
        shown->MeteredOnlyBox()->click();
        // The service id dialog opens over this one and holds up the click until it is closed, so
        // its answer is queued before the button is pressed. Row 0 comes from the settings, rows 1
        // and 2 are Home and Phone from the lister; column 1 is the service id and column 2 a
        // check box.
        AnswerNextModal([](QWidget* modal) {
            auto* ids = static_cast<TConnectionsDlg*>(modal);
            QTableWidget* table = ids->Table();
            QCOMPARE(table->rowCount(), 3);
            QCOMPARE(table->item(0, 0)->text(), u"5f1e-0002"_s);
            QCOMPARE(table->item(0, 1)->text(), u"NET"_s);
            QCOMPARE(table->item(2, 0)->text(), u"Phone"_s);
            table->item(2, 1)->setText(u"WEB "_s);
            table->item(1, 2)->setCheckState(Qt::Checked);
            ids->OkButton()->click();
        });
        shown->ServiceIdsButton()->click();
        shown->OkButton()->click();
    });
    const ModemSetup chosen = dialog.Execute(setup, QString());
    QCOMPARE(chosen.method, CarrierMethod::NetworkManager);
    QCOMPARE(chosen.connection, u"Phone"_s);
    QVERIFY(chosen.meteredOnly);
    // Home is returned with an empty service id because its check box alone was changed. Phone has
    // WEB without the blank typed behind it.
    QCOMPARE(chosen.connections, (std::vector<ConnectionSetting>{{u"5f1e-0002"_s, u"NET"_s, false},
                                                                 {u"Home"_s, QString(), true},
                                                                 {u"Phone"_s, u"WEB"_s, false}}));
}

void TestModemDlg::problemReadableInEitherPalette_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QString>("color");
    // The brightness of the window decides the shade: dark red on the light window, light red on
    // the dark one.
    QTest::newRow("light") << QColor(239, 239, 239) << QStringLiteral("#a00000");
    QTest::newRow("dark") << QColor(45, 45, 48) << QStringLiteral("#ff8a80");
}

void TestModemDlg::problemReadableInEitherPalette() {
    QFETCH(QColor, window);
    QFETCH(QString, color);
    TModemDlg dialog(help_);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, window);
    // The palette has to be in place before Execute shows the problem, whose colour is expected to
    // follow it.
    dialog.setPalette(palette);
    Answer([](TModemDlg* shown) { shown->CancelButton()->click(); });
    dialog.Execute(Setup(2, CarrierMethod::Driver, sysfs_.Folder()),
                   QStringLiteral("Cannot open /dev/ttyUSB0"));
    // Without a name findChild returns the first QLabel it meets, so the problem's label has to
    // come before other labels in the dialog.
    auto* problem = dialog.findChild<QLabel*>();
    QCOMPARE(problem->text(), QStringLiteral("Cannot open /dev/ttyUSB0"));
    QVERIFY2(problem->styleSheet().contains(color), qPrintable(problem->styleSheet()));
}

void TestModemDlg::helpIsTopicOne() {
    TModemDlg dialog(help_);
    help_.contexts.clear();
    Answer([](TModemDlg* shown) {
        for (QPushButton* button : shown->findChildren<QPushButton*>()) {
            // The access key's ampersand is part of text() and so of the comparison. Help leaves
            // the dialog open, which is why Cancel is still needed to end Execute.
            if (button->text() == QStringLiteral("&Help")) {
                button->click();
            }
        }
        shown->CancelButton()->click();
    });
    dialog.Execute(Setup(2, CarrierMethod::Driver, sysfs_.Folder()), QString());
    QCOMPARE(help_.contexts, QList<int>{1});
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestModemDlg)
#include "test_modemdlg.moc"
