/*
 * Drives the service dialog through key presses and watches focus, page and stored record. Open
 * shows the dialog and waits until it is active, since focus and access keys depend on that; Fill
 * then puts a whole entry into the controls, and single keys do the rest. The results are read
 * from the sorted list in memory, the recorded errors and beeps, and the widget that has the
 * focus. Each row gets its own home, list and dialog.
 */
#include "AccessKeys.h"
#include "HelpRecorder.h"
#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "ScriptedDialogs.h"
#include "ServiceDlgCases.h"
#include "TempHome.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "ui/common/MaskEdit.h"
#include "ui/config/TServiceDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// The service dialog at the keyboard: numbers typed as written, the page and focus a refusal
// leaves, the focus after Apply, access keys and the keys that close it.
class TestServiceDlgKeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void numbersAreStoredAsTyped();
    void refusalKeepsPageAndFocus_data();
    void refusalKeepsPageAndFocus();
    void focusReturnsToTheNameAfterApplyAndDelete_data();
    void focusReturnsToTheNameAfterApplyAndDelete();
    void accessKeysAreUniqueOnEachPage();
    void accessKeysReachTheirFields_data();
    void accessKeysReachTheirFields();
    void closeKeys_data();
    void closeKeys();

private:
    ServiceDlgControls& Controls() { return dialog_->Controls(); }
    void Open();
    void Fill(const ServiceEntry& entry);

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<RecordList> defs_;
    RecordingPrompts prompts_;
    HelpRecorder help_;
    // Shared by all rows, as are the help recorder, the print seam and the clock: init does not
    // renew them, and no test in this class asks for help or a listing.
    QPrinter printer_;
    ScriptedPrintSeam printing_;
    ManualClock clock_;
    std::unique_ptr<TServiceDlg> dialog_;
};

void TestServiceDlgKeys::init() {
    home_ = std::make_unique<TempHome>();
    defs_ = std::make_unique<RecordList>(RecordList::Order::Sorted);
    prompts_ = RecordingPrompts();
}

void TestServiceDlgKeys::cleanup() {
    // Destroys the dialog while the list and home it was built with still exist; init replaces
    // both for the next row.
    dialog_.reset();
}

void TestServiceDlgKeys::Open() {
    dialog_ = std::make_unique<TServiceDlg>(*defs_, home_->Path(u"brevolnt.sdf"_s), prompts_, help_,
                                            printer_, printing_, clock_);
    dialog_->show();
    dialog_->activateWindow();
    // QApplication::focusWidget returns null while no window of the program is active, so the
    // focus tests would fail at random without this wait.
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
}

// Sets the name in code, which does not count as typing and so clears no fields. Write covers the
// remaining controls but not the name.
void TestServiceDlgKeys::Fill(const ServiceEntry& entry) {
    Controls().ServiceName->lineEdit()->setText(entry.serviceName);
    Controls().Write(entry);
}

// Numbers are typed the way people write them, and the fields have to line them up with the mask:
// "12.5" becomes 012.5000, ".05" becomes 000.0500 and "60." becomes 060.00.
void TestServiceDlgKeys::numbersAreStoredAsTyped() {
    Open();
    ServiceEntry entry = ValidEntry();
    // Emptied so that the keys land in blank fields and nothing of the valid entry can pass for a
    // typed figure.
    entry.telecomCost.clear();
    entry.minTelCost.clear();
    entry.serviceCost.clear();
    entry.tUnitSecs.clear();
    Fill(entry);
    const struct {
        MaskEdit* field;
        QString keys;
    } typed[] = {{Controls().TelecomCost, u"0.1"_s},
                 {Controls().MinTelCost, u"12.5"_s},
                 {Controls().ServiceCost, u".05"_s},
                 {Controls().TUnitSecs, u"60."_s}};
    for (const auto& [field, keys] : typed) {
        // The page has to be in front before its field can take the focus. The service cost is on
        // page 2, the other three are on page 1.
        Controls().TabbedNotebook1->setCurrentIndex(field == Controls().ServiceCost ? 2 : 1);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, keys);
    }
    // Sent while the cursor is still in the last field, so its "60." has to be completed by Return
    // itself, without the field being left first.
    QTest::keyClick(Controls().TUnitSecs, Qt::Key_Return);
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(defs_->Count(), 1);
    const QString line = defs_->Get(0);
    QCOMPARE(TabField(line, ServiceField::TelecomCost), u"000.1000"_s);
    QCOMPARE(TabField(line, ServiceField::MinTelCost), u"012.5000"_s);
    QCOMPARE(TabField(line, ServiceField::ServiceCost), u"000.0500"_s);
    QCOMPARE(TabField(line, ServiceField::TUnitSecs), u"060.00"_s);
}

void TestServiceDlgKeys::refusalKeepsPageAndFocus_data() {
    QTest::addColumn<int>("check");
    for (int check = 0; check < ChecksInOrder().size(); ++check) {
        QTest::addRow("%s", qPrintable(ChecksInOrder().at(check).message)) << check;
    }
}

// Whichever check refuses, the message names the field, and the page and the focus stay where
// the user is.
void TestServiceDlgKeys::refusalKeepsPageAndFocus() {
    QFETCH(int, check);
    Open();
    ServiceEntry entry = ValidEntry();
    // Spoils a single check, so the message has to come from exactly that one. The spoiled value
    // also travels through the real control, mask included, before it is checked.
    ChecksInOrder().at(check).spoil(entry);
    Fill(entry);
    Controls().TabbedNotebook1->setCurrentIndex(3);
    Controls().ValidOn[0]->setFocus();
    // A click made in code does not move the focus to the button, so any change of focus seen
    // below would be the dialog's doing.
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList{ChecksInOrder().at(check).message});
    QCOMPARE(Controls().TabbedNotebook1->currentIndex(), 3);
    QCOMPARE(dialog_->focusWidget(), Controls().ValidOn[0]);
    QCOMPARE(defs_->Count(), 0);
}

// The field column holds the object name of a control on the page given beside it. Deleting is
// tried on the first page only, because the button is disabled on the others.
void TestServiceDlgKeys::focusReturnsToTheNameAfterApplyAndDelete_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("deleting");
    QTest::newRow("apply on the first page") << 0 << u"NegDelay"_s << false;
    QTest::newRow("apply on the telecom page") << 1 << u"MinTelCost"_s << false;
    QTest::newRow("apply on the service page") << 2 << u"MonthStart"_s << false;
    QTest::newRow("apply on the validity page") << 3 << u"Stoptime"_s << false;
    QTest::newRow("delete") << 0 << u"Id"_s << true;
}

// Enter applies (or Delete deletes) from wherever the user stands; the next record begins with
// its name.
void TestServiceDlgKeys::focusReturnsToTheNameAfterApplyAndDelete() {
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(bool, deleting);
    Open();
    Fill(ValidEntry());
    Controls().TabbedNotebook1->setCurrentIndex(page);
    auto* last = dialog_->findChild<QWidget*>(field);
    last->setFocus(Qt::TabFocusReason);
    if (deleting) {
        // The entry was never stored, so there is nothing to remove; Delete still finishes with a
        // beep, which is what the wait below looks for.
        QTest::keyClick(dialog_.get(), Qt::Key_L, Qt::AltModifier);
    } else {
        QTest::keyClick(last, Qt::Key_Return);
    }
    // A button's access key presses it as a click seen: it is let go a moment later.
    QTRY_COMPARE(prompts_.beeps, 1);
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(Controls().TabbedNotebook1->currentIndex(), 0);
    QWidget* focus = QApplication::focusWidget();
    // Accepts the name box or a widget inside it, since an editable QComboBox contains a line edit
    // of its own.
    QVERIFY2(focus == Controls().ServiceName || Controls().ServiceName->isAncestorOf(focus),
             qPrintable(focus != nullptr ? focus->objectName() : u"no focus"_s));
}

void TestServiceDlgKeys::accessKeysAreUniqueOnEachPage() {
    Open();
    // Captions that are meant to have no access key: units, formats and parts of a sentence. A new
    // caption of that kind has to be added to this list.
    const QStringList plain{u"Secs"_s, u"Free Monthly"_s, u"HHH:MM"_s, u"of the month"_s};
    for (int page = 0; page < Controls().TabbedNotebook1->count(); ++page) {
        // Keys need to be unique only among the controls of one page. D, for example, leads to the
        // negotiation delay on page 0, the billing day on page 2 and the stop time on page 3.
        Controls().TabbedNotebook1->setCurrentIndex(page);
        const QString tab = Controls().TabbedNotebook1->tabText(page);
        QCOMPARE(AccessKeyClashes(*dialog_), QStringList());
        QVERIFY2(LabelsWithoutBuddy(*dialog_).isEmpty(), qPrintable(tab));
        QCOMPARE(CaptionsWithoutAccessKey(*dialog_, plain), QStringList());
    }
}

void TestServiceDlgKeys::accessKeysReachTheirFields_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("Service Name") << 0 << int(Qt::Key_M) << u"ServiceName"_s;
    QTest::newRow("Service Id") << 0 << int(Qt::Key_I) << u"Id"_s;
    QTest::newRow("Negotiation Delay") << 0 << int(Qt::Key_D) << u"NegDelay"_s;
    QTest::newRow("telecom Cost") << 1 << int(Qt::Key_C) << u"TelecomCost"_s;
    QTest::newRow("telecom Seconds") << 1 << int(Qt::Key_E) << u"TUnitSecs"_s;
    QTest::newRow("minimum charge") << 1 << int(Qt::Key_W) << u"MinTelCost"_s;
    QTest::newRow("service Cost") << 2 << int(Qt::Key_C) << u"ServiceCost"_s;
    QTest::newRow("service Seconds") << 2 << int(Qt::Key_E) << u"SUnitSecs"_s;
    QTest::newRow("starting on Day") << 2 << int(Qt::Key_D) << u"MonthStart"_s;
    QTest::newRow("Between") << 3 << int(Qt::Key_B) << u"StartTime"_s;
    QTest::newRow("And") << 3 << int(Qt::Key_D) << u"Stoptime"_s;
    QTest::newRow("tab Validity") << 0 << int(Qt::Key_V) << u"TabbedNotebook1"_s;
}

void TestServiceDlgKeys::accessKeysReachTheirFields() {
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(QString, field);
    Open();
    Controls().TabbedNotebook1->setCurrentIndex(page);
    // Starts from the tab bar, which is none of the input fields, so a field can have the focus
    // afterwards only because the key moved it there.
    Controls().TabbedNotebook1->tabBar()->setFocus();
    QTest::keyClick(dialog_.get(), Qt::Key(key), Qt::AltModifier);
    auto* target = dialog_->findChild<QWidget*>(field);
    QVERIFY(target != nullptr);
    QWidget* focus = QApplication::focusWidget();
    // The focus may rest in an inner widget of the target, as with the notebook in the last row,
    // which contains its tab bar and its pages.
    QVERIFY2(focus == target || target->isAncestorOf(focus),
             qPrintable(focus != nullptr ? focus->objectName() : u"no focus"_s));
}

// Keys and modifiers travel as int and are cast back in the test. The edited column types a digit
// first, so the field has something pending when the key arrives.
void TestServiceDlgKeys::closeKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("edited");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false;
    // Escape of an edited masked field abandons its edits; Ctrl+W closes all the same.
    QTest::newRow("Ctrl+W in an edited field")
        << int(Qt::Key_W) << int(Qt::ControlModifier) << true;
}

void TestServiceDlgKeys::closeKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, edited);
    Open();
    Controls().TabbedNotebook1->setCurrentIndex(1);
    Controls().TelecomCost->setFocus(Qt::TabFocusReason);
    if (edited) {
        QTest::keyClicks(Controls().TelecomCost, u"1"_s);
    }
    // Sent to the field and not to the dialog, so the masked field has the first chance to handle
    // the key and must let it through.
    QTest::keyClick(Controls().TelecomCost, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    // Closing neither checks nor stores the half-filled form: no message appears and the list
    // stays empty.
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(defs_->Count(), 0);
}

QTEST_MAIN(TestServiceDlgKeys)
#include "test_servicedlg_keys.moc"
