/*
 * Tests the dialog that edits service definitions, together with the checks and the record line
 * behind it. The early tests call the checks and the record builder directly, with no window; the
 * later ones build the dialog over a RecordList, drive its controls and compare the list, the file
 * on disk and what the prompt, help and print recorders caught. init gives each row a new home
 * directory, list and printer, and cleanup destroys the dialog before they are replaced. Tests
 * that start from stored records put them in the list before calling Open.
 */
#include "HelpRecorder.h"
#include "LayoutChecks.h"
#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "ScriptedDialogs.h"
#include "ServiceDlgCases.h"
#include "TempHome.h"
#include "records/Errors.h"
#include "records/KeyedLines.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/ServiceChecks.h"
#include "tariff/ServiceEntry.h"
#include "ui/common/MaskEdit.h"
#include "ui/config/TServiceDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads a saved file back as its records. A file that cannot be opened and an empty one both give
// an empty list, so tests that care whether the file exists ask QFile::exists instead.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Splits at CR LF alone: a file saved with bare line feeds comes back as one long piece and
    // fails the comparison.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u"\r\n"_s);
    // A file whose last line is ended leaves an empty piece behind it: "a\r\nb\r\n" splits into
    // "a", "b" and "". Dropping that piece relies on the last record having its line end, for
    // otherwise the record itself would go.
    lines.removeLast();
    return lines;
}

} // namespace

// QTest runs the private slots in the order declared, and a slot ending in _data supplies the rows
// of the slot it is named after. init and cleanup are called around each row, not once per table,
// so a table of three rows gets three homes and three lists.
class TestServiceDlg : public QObject {
    Q_OBJECT

private slots:
    void checkNumber_data();
    void checkNumber();
    void checkTime_data();
    void checkTime();
    void days_data();
    void days();
    void checksStopAtTheFirstFailure_data();
    void checksStopAtTheFirstFailure();
    void conditionalChecks_data();
    void conditionalChecks();
    void recordLineHasAllFields();

    void init();
    void cleanup();

    void formLooksAsLaidOut();
    void fieldsShowTheirWholeText_data();
    void fieldsShowTheirWholeText();
    void opensWithTheFocusInTheName();
    void refusalKeepsPageAndStoresNothing();
    void blankClockHoursAreAConversionError();
    void applyStoresAndResets();
    void pastedControlCharactersBecomeBlanks();
    void formShowResetsOnlyItsFields();
    void typingNameClearsTheRecordFields();
    void applyReplacesByExactName_data();
    void applyReplacesByExactName();
    void shortLineLeavesWhatItLacks();
    void billingDayZeroIsStoredAndShownAsOne();
    void deleteRemovesByExactName();
    void deleteOfUnknownNameRewritesAndBeeps();
    void deleteNeedsAName();
    void failedSaveKeepsChangeAndDialog();
    void definitionWrittenMeanwhileIsKept_data();
    void definitionWrittenMeanwhileIsKept();
    void deleteOnlyOnFirstPage();
    void enterAppliesAndEscapeFinishes();
    void helpShowsItsTopic();
    void listingCancelledPrintsNothing();
    void listingPrintsToChosenPrinter();
    void listingEndsAtUnreadableRecord();

private:
    void Open();
    // Goes through dialog_, so it may be called only once a dialog has been built, and what it
    // returns is gone when cleanup resets the dialog.
    ServiceDlgControls& Controls() { return dialog_->Controls(); }
    void TypeName(const QString& name);
    void Select(int entry);
    void FillValid(const QString& name);
    // Only names the path; nothing exists there until a test writes the file or the dialog saves.
    // Tests use its absence as proof that a refused action wrote nothing.
    QString ServicesPath() const { return home_->Path(u"brevolnt.sdf"_s); }
    QString ListingPdf() const { return home_->Path(u"listing.pdf"_s); }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<RecordList> defs_;
    RecordingPrompts prompts_;
    HelpRecorder help_;
    // Held by pointer because a QPrinter cannot be assigned: a new object is the way to keep the
    // settings of one test out of the next.
    std::unique_ptr<QPrinter> printer_;
    ScriptedPrintSeam printing_;
    ManualClock clock_;
    // Declared last so that it is destroyed first; it works on the list, prompts and printer
    // declared above it.
    std::unique_ptr<TServiceDlg> dialog_;
};

// The rows pin the accepted form: blanks in front, a sign, digits with a point, then an exponent.
// Blanks count only in front, so "1.5 " fails. The part before the exponent needs a digit or a
// point, which is why "." and "-.E5" pass while "+" and "E5" fail, and an exponent letter needs
// digits after it.
void TestServiceDlg::checkNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    QTest::newRow("cost") << u"001.5000"_s << true;
    QTest::newRow("blanks in front") << u"  1.5000"_s << true;
    // This is what the mask of a cost field shows before anything is typed. The blanks after the
    // point make it fail, although the lone point further down passes.
    QTest::newRow("untouched cost field") << u"   .    "_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks only") << u"  "_s << false;
    QTest::newRow("trailing blank") << u"1.5 "_s << false;
    QTest::newRow("blank between digits") << u"1 5"_s << false;
    QTest::newRow("digit then blank") << u"5 "_s << false;
    QTest::newRow("lone point") << u"."_s << true;
    QTest::newRow("point without integer") << u"   .5000"_s << true;
    QTest::newRow("sign") << u"-1"_s << true;
    QTest::newRow("exponent") << u"1.5E2"_s << true;
    QTest::newRow("exponent without digits") << u"1E"_s << false;
    QTest::newRow("exponent sign without digits") << u"1e+"_s << false;
    QTest::newRow("small exponent letter") << u"1e3"_s << true;
    QTest::newRow("exponent after lone point") << u"-.E5"_s << true;
    QTest::newRow("exponent alone") << u"E5"_s << false;
    QTest::newRow("sign alone") << u"+"_s << false;
    QTest::newRow("letters") << u"abc"_s << false;
}

void TestServiceDlg::checkNumber() {
    QFETCH(QString, text);
    QFETCH(bool, passes);
    QCOMPARE(CheckNumber(text), passes);
}

void TestServiceDlg::checkTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // One text column carries three kinds of result, because the check can return true, return
    // false or throw.
    QTest::addColumn<QString>("outcome"); // "pass", "fail" or the conversion message
    const int clock = int(TimeKind::ClockTime);
    const int amount = int(TimeKind::AmountOfTime);
    QTest::newRow("23:59") << u"23:59"_s << clock << u"pass"_s;
    QTest::newRow("00:00") << u"00:00"_s << clock << u"pass"_s;
    QTest::newRow("24:00") << u"24:00"_s << clock << u"fail"_s;
    QTest::newRow("12:60") << u"12:60"_s << clock << u"fail"_s;
    // Only the digits on both sides are looked at; the character between them is supplied by the
    // mask in the dialog.
    QTest::newRow("separator not examined") << u"12x30"_s << clock << u"pass"_s;
    QTest::newRow("blank after hour digit") << u"1 :30"_s << clock << u"fail"_s;
    QTest::newRow("blank minutes") << u"12:  "_s << clock << u"fail"_s;
    QTest::newRow("all blank") << u"  :  "_s << clock << u"fail"_s;
    // Blank hours are fatal only for a clock time, where turning them into a number throws. The
    // same blanks in an amount of time pass, as the next row shows.
    QTest::newRow("blank hours of a clock time")
        << u"  :05"_s << clock << u"'  ' is not a valid integer value"_s;
    QTest::newRow("blank hours of an amount") << u"   :05"_s << amount << u"pass"_s;
    QTest::newRow("999:59") << u"999:59"_s << amount << u"pass"_s;
    QTest::newRow("010:60") << u"010:60"_s << amount << u"fail"_s;
    // Its hours are as blank as in "  :05", which throws, yet the result is a plain failure: the
    // minutes 75 are refused before the hours are converted.
    QTest::newRow("blank minutes checked first") << u"  :75"_s << clock << u"fail"_s;
}

void TestServiceDlg::checkTime() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, outcome);
    // A thrown error is compared by its message. If a row expects a message and nothing is thrown,
    // "pass" or "fail" is compared with that message, so the missing error is noticed too.
    try {
        const bool passes = CheckTime(text, TimeKind(kind));
        QCOMPARE(passes ? u"pass"_s : u"fail"_s, outcome);
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), outcome);
    }
}

// Both day checks run on the same texts and part only at "00", which is accepted as a billing day
// but is not a valid day. A blank is taken in front of the digit, not after it.
void TestServiceDlg::days_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("billingDay");
    QTest::addColumn<bool>("validDay");
    QTest::newRow("00") << u"00"_s << true << false;
    QTest::newRow("01") << u"01"_s << true << true;
    QTest::newRow("31") << u"31"_s << true << true;
    QTest::newRow("32") << u"32"_s << false << false;
    QTest::newRow("blank before") << u" 5"_s << true << true;
    QTest::newRow("blank after") << u"5 "_s << false << false;
    QTest::newRow("empty") << QString() << false << false;
}

void TestServiceDlg::days() {
    QFETCH(QString, text);
    QFETCH(bool, billingDay);
    QFETCH(bool, validDay);
    QCOMPARE(CheckBillingDay(text), billingDay);
    QCOMPARE(IsValidDay(text), validDay);
}

void TestServiceDlg::checksStopAtTheFirstFailure_data() {
    QTest::addColumn<int>("first");
    // One row per check, named by its message. The message goes in as an argument of "%s", so a
    // percent sign in it would not be read as a format.
    for (int check = 0; check < ChecksInOrder().size(); ++check) {
        QTest::addRow("%s", qPrintable(ChecksInOrder().at(check).message)) << check;
    }
}

// Every check from the first one spoiled onwards fails; only the first of them speaks.
void TestServiceDlg::checksStopAtTheFirstFailure() {
    QFETCH(int, first);
    ServiceEntry entry = ValidEntry();
    // Shows first that the untouched entry passes, so that the refusal below can come only from
    // what the loop spoils.
    QCOMPARE(ApplyChecks(entry), std::nullopt);
    // Spoiling the later checks as well is what tests the order. With first = 0 every check is
    // spoiled and message 0 must come back; with the last index a single one is.
    for (int check = first; check < ChecksInOrder().size(); ++check) {
        ChecksInOrder().at(check).spoil(entry);
    }
    QCOMPARE(ApplyChecks(entry), std::optional(ChecksInOrder().at(first).message));
}

// Each row alters one valid entry and states the refusal, with an empty text for acceptance. The
// first three rows spoil a field that its switch or basis makes irrelevant; the others try values
// at the edge of what is allowed.
void TestServiceDlg::conditionalChecks_data() {
    QTest::addColumn<std::function<void(ServiceEntry&)>>("change");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    using Change = std::function<void(ServiceEntry&)>;
    // The lambda is wrapped in Change because QTest compares the type of the value with the type
    // of the column, and a bare lambda has a type of its own.
    QTest::newRow("allowance off: free time not checked") << Change([](ServiceEntry& e) {
        e.freeAllowance = false;
        e.freeTime = u"   :  "_s;
    }) << QString();
    QTest::newRow("per call: unit not checked") << Change([](ServiceEntry& e) {
        e.telecomBasis = ServiceEntry::TFlatRate;
        e.tUnitSecs = u"   .  "_s;
    }) << QString();
    QTest::newRow("per hour: service unit not checked") << Change([](ServiceEntry& e) {
        e.serviceBasis = ServiceEntry::SPerHour;
        e.sUnitSecs = u"   .  "_s;
    }) << QString();
    // A unit of zero is refused however it is written, "000.00" or "  0.00", while "000.01" below
    // passes.
    QTest::newRow("zero telecom unit") << Change([](ServiceEntry& e) { e.tUnitSecs = u"000.00"_s; })
                                       << u"Invalid Telecom Unit Duration"_s;
    QTest::newRow("zero service unit") << Change([](ServiceEntry& e) { e.sUnitSecs = u"  0.00"_s; })
                                       << u"Invalid Service Unit Duration"_s;
    QTest::newRow("smallest unit")
        << Change([](ServiceEntry& e) { e.tUnitSecs = u"000.01"_s; }) << QString();
    QTest::newRow("blank name passes")
        << Change([](ServiceEntry& e) { e.serviceName = u" "_s; }) << QString();
    QTest::newRow("free time 999:59")
        << Change([](ServiceEntry& e) { e.freeTime = u"999:59"_s; }) << QString();
    // Start and stop are not compared with each other, so hours running past midnight, 23:00 to
    // 01:00, are accepted.
    QTest::newRow("start later than stop") << Change([](ServiceEntry& e) {
        e.startTime = u"23:00"_s;
        e.stoptime = u"01:00"_s;
    }) << QString();
    QTest::newRow("delay 05") << Change([](ServiceEntry& e) { e.negDelay = u"05"_s; }) << QString();
}

void TestServiceDlg::conditionalChecks() {
    QFETCH(std::function<void(ServiceEntry&)>, change);
    QFETCH(QString, refusal);
    ServiceEntry entry = ValidEntry();
    change(entry);
    QCOMPARE(ApplyChecks(entry), refusal.isEmpty() ? std::nullopt : std::optional(refusal));
}

// Compares the whole line, because the position of a field is its only identification. The seven
// flags of validOn, {1,0,1,0,0,0,1}, stand as fields 8 to 14 counting from 0, and the line has 26
// fields in all. Texts go in as they are: the blanks around the name and the blank unit are kept.
void TestServiceDlg::recordLineHasAllFields() {
    ServiceEntry entry = ValidEntry();
    entry.serviceName = u" Net Day "_s;
    entry.telecomBasis = ServiceEntry::TFlatRate;
    entry.tUnitSecs = u"   .  "_s;
    // Set while telecomChargeMinute stays off, so the neighbouring fields read 0 and 1 and
    // swapping them would show.
    entry.serviceChargeMinute = true;
    entry.moreData = true;
    entry.validOn = {true, false, true, false, false, false, true};
    const QString line = BuildServiceRecord(entry);
    QCOMPARE(line.split(u'\t').size(), int(ServiceField::Count));
    QCOMPARE(line, u" Net Day \t001.5000\t  2.0000\t0\t1\tX\tNET\t05\t1\t0\t1\t0\t0\t0\t1\t08:00\t"
                   u"18:00\t1\t010:00\t3\t2\t   .  \t001.20\t1\t01\t000.1000"_s);
}

// The home directory comes first, since ListingPdf asks it for a path. Assigning fresh recorders
// sets their counts and texts back, which the tests rely on when they compare complete lists of
// errors or beeps.
void TestServiceDlg::init() {
    home_ = std::make_unique<TempHome>();
    defs_ = std::make_unique<RecordList>(RecordList::Order::Sorted);
    prompts_ = RecordingPrompts();
    help_.contexts.clear();
    printer_ = std::make_unique<QPrinter>();
    printing_ = ScriptedPrintSeam();
    // Has to follow the assignment above, which would otherwise replace the seam together with its
    // file name. Printing into a file lets the tests read the result back.
    printing_.SetPdfFile(ListingPdf());
}

void TestServiceDlg::cleanup() {
    // The dialog goes before init replaces the objects it was built with.
    dialog_.reset();
    // Checked after every row: a wait cursor the dialog sets has to be taken back on all its
    // paths, refusals and errors included.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Builds and shows the dialog but does not wait for the window to become active, so a test that
// needs real focus has to wait for it.
void TestServiceDlg::Open() {
    dialog_ = std::make_unique<TServiceDlg>(*defs_, ServicesPath(), prompts_, help_, *printer_,
                                            printing_, clock_);
    dialog_->show();
}

// Types as a user would, replacing what is selected. The key events count as an edit by the user,
// which empties the other record fields; text put in with setText does not. Tests therefore type
// the name before the rest.
void TestServiceDlg::TypeName(const QString& name) {
    QLineEdit* edit = Controls().ServiceName->lineEdit();
    edit->selectAll();
    // Typing an empty text sends no key at all, so an empty name needs Backspace on the selection.
    if (name.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, name);
    }
}

// What the user does by picking an entry of the list.
void TestServiceDlg::Select(int entry) {
    Controls().ServiceName->setCurrentIndex(entry);
    // QComboBox emits activated only for a choice made by the user, so setting the index in code
    // has to be followed by the signal.
    emit Controls().ServiceName->activated(entry);
}

// Fills in just enough for Apply to accept the entry. The name comes first because typing it
// empties the fields that follow. Units, allowance, days and bases are left as they stand, which
// passes with the per-minute bases of a new dialog.
void TestServiceDlg::FillValid(const QString& name) {
    TypeName(name);
    QTest::keyClicks(Controls().Id, u"NET"_s);
    QTest::keyClicks(Controls().NegDelay, u"05"_s);
    // Only digits are typed, since the mask supplies the point: 0015000 becomes 001.5000.
    QTest::keyClicks(Controls().TelecomCost, u"0015000"_s);
    QTest::keyClicks(Controls().MinTelCost, u"0001000"_s);
    QTest::keyClicks(Controls().ServiceCost, u"0020000"_s);
    Controls().StartTime->SetMaskedText(u"08:00"_s);
    Controls().Stoptime->SetMaskedText(u"18:00"_s);
}

void TestServiceDlg::opensWithTheFocusInTheName() {
    Open();
    // Activation comes from the window system some time after show, so the focus is polled for.
    QTRY_VERIFY(Controls().ServiceName->hasFocus());
    // Also when it is shown again after the focus was left elsewhere.
    Controls().Id->setFocus();
    dialog_->hide();
    dialog_->show();
    // Asks the dialog for its own focus widget, which is known even while the window is not
    // active, so no waiting is needed.
    QCOMPARE(dialog_->focusWidget(), Controls().ServiceName);
}

void TestServiceDlg::fieldsShowTheirWholeText_data() {
    AddStyleRows();
}

// Every field of figures, and the id, shows the longest text it takes whole whatever margins the
// desktop's style sets around the text of a field.
void TestServiceDlg::fieldsShowTheirWholeText() {
    QFETCH(QString, style);
    // Takes effect before Open, so the controls are created and measured under the style being
    // tested. The object holds the style until the test returns.
    const StyleInUse inUse(style);
    Open();
    for (QLineEdit* field : dialog_->findChildren<QLineEdit*>()) {
        // The name box's field is as wide as the box, far wider than its names.
        if (qobject_cast<QComboBox*>(field->parentWidget()) != nullptr) {
            continue;
        }
        const auto* masked = qobject_cast<MaskEdit*>(field);
        // One zero for each position of the mask, so a cost field gets eight. The id has no mask
        // and gets three wide letters instead.
        field->setText(masked != nullptr ? QString(masked->MaskedText().size(), u'0') : u"WWW"_s);
        QVERIFY2(ShowsWholeText(*field), qPrintable(field->objectName()));
    }
}

void TestServiceDlg::formLooksAsLaidOut() {
    Open();
    QCOMPARE(dialog_->windowTitle(), u"Service Management"_s);
    QCOMPARE(dialog_->size(), QSize(552, 236));
    // Equal minimum and maximum mean that the user cannot resize the dialog.
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    // Liberation Sans, the metric twin of Arial, or Arial where it is missing.
    QVERIFY(QStringList({u"Arial"_s, u"Liberation Sans"_s})
                .contains(QFontInfo(dialog_->font()).family()));
    QCOMPARE(dialog_->font().pixelSize(), 13);
    QVERIFY(dialog_->font().bold());
    QTabWidget* notebook = Controls().TabbedNotebook1;
    QCOMPARE(notebook->count(), 4);
    QCOMPARE(notebook->tabText(0), u"Service &Name"_s);
    QCOMPARE(notebook->tabText(3), u"&Validity"_s);
    QVERIFY(Controls().OKBtn->isDefault());
    // The captions as they read; their access keys are the keyboard test's.
    QCOMPARE(Controls().OKBtn->text().remove(u'&'), u"Apply"_s);
    QCOMPARE(Controls().CancelBtn->text().remove(u'&'), u"Finished"_s);
    QVERIFY(Controls().TPerMin->isChecked());
    QVERIFY(Controls().SPerMin->isChecked());
    QCOMPARE(Controls().TelecomCost->MaskedText(), u"   .    "_s);
    QCOMPARE(Controls().MonthStart->MaskedText(), u"01"_s);
    // Every control inside the dialog, none overlapping a sibling.
    for (QWidget* page :
         {notebook->widget(0), notebook->widget(1), notebook->widget(2), notebook->widget(3)}) {
        // QTabWidget sizes only the page in front, so each page is brought forward before its
        // geometry is read.
        notebook->setCurrentWidget(page);
        const QList<QWidget*> controls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Each page holds a single group that carries the controls, so checking the group against
        // the page and the children within the group covers them all.
        QCOMPARE(controls.size(), 1);
        const QWidget* group = controls.first();
        QVERIFY(page->rect().contains(group->geometry()));
        VerifyChildrenLaidOut(group);
    }
}

// With only a name and an id entered, the telecom cost is the first check to fail. A refusal
// changes neither page, list, file nor name, and gives no beep; the beep is kept for success. The
// second half repeats this from another page with the name emptied.
void TestServiceDlg::refusalKeepsPageAndStoresNothing() {
    Open();
    TypeName(u"Net Day"_s);
    QTest::keyClicks(Controls().Id, u"NET"_s);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList{u"Invalid Telecom Cost Value"_s});
    QCOMPARE(Controls().TabbedNotebook1->currentIndex(), 0);
    QCOMPARE(defs_->Count(), 0);
    QVERIFY(!QFile::exists(ServicesPath()));
    QCOMPARE(prompts_.beeps, 0);
    QCOMPARE(Controls().ServiceName->currentText(), u"Net Day"_s);

    // Emptied so that the next comparison sees the second refusal alone.
    prompts_.errors.clear();
    Controls().TabbedNotebook1->setCurrentIndex(2);
    TypeName(QString());
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList{u"Invalid Service Name"_s});
    QCOMPARE(Controls().TabbedNotebook1->currentIndex(), 2);
}

// The check throws on blank hours instead of returning a refusal. The dialog has to turn that into
// an error message and, as with a refusal, store nothing.
void TestServiceDlg::blankClockHoursAreAConversionError() {
    Open();
    FillValid(u"Net Day"_s);
    Controls().StartTime->SetMaskedText(u"  :05"_s);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList{u"'  ' is not a valid integer value"_s});
    QCOMPARE(defs_->Count(), 0);
    QCOMPARE(prompts_.beeps, 0);
}

// Follows one entry through Apply: the same line has to end up in the list and in the file, with
// one beep. Fields left blank are stored as their empty masks, such as "   :  " for the free time.
// Afterwards name, costs and MoreData are cleared, while basis, days and hours stay for the next
// entry.
void TestServiceDlg::applyStoresAndResets() {
    Open();
    FillValid(u"Net Day"_s);
    Controls().ValidOn[5]->setChecked(true);
    Controls().TFlatRate->setChecked(true);
    Controls().SPerHour->setChecked(true);
    Controls().TelecomChargeMinute->setChecked(true);
    Controls().MoreData->setChecked(true);
    Controls().TabbedNotebook1->setCurrentIndex(3);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList());
    const QString stored =
        u"Net Day\t001.5000\t002.0000\t1\t0\tX\tNET\t05\t0\t0\t0\t0\t0\t1\t0\t08:00\t"
        u"18:00\t0\t   :  \t3\t1\t   .  \t   .  \t1\t01\t000.1000"_s;
    QCOMPARE(LinesOf(*defs_), QStringList{stored});
    QCOMPARE(FileLines(ServicesPath()), QStringList{stored});
    QCOMPARE(prompts_.beeps, 1);
    // The reset: first page, no name, the list holds the new state.
    QCOMPARE(Controls().TabbedNotebook1->currentIndex(), 0);
    // Delete works on the first page only, so its being enabled goes with the return from page 3.
    QVERIFY(Controls().DeleteButton->isEnabled());
    QCOMPARE(Controls().ServiceName->currentText(), QString());
    QCOMPARE(Controls().ServiceName->count(), 1);
    QCOMPARE(Controls().ServiceName->itemText(0), u"Net Day"_s);
    QCOMPARE(Controls().TelecomCost->MaskedText(), u"   .    "_s);
    QVERIFY(!Controls().MoreData->isChecked());
    QVERIFY(Controls().TFlatRate->isChecked());
    QVERIFY(Controls().ValidOn[5]->isChecked());
    QCOMPARE(Controls().StartTime->MaskedText(), u"08:00"_s);
}

void TestServiceDlg::pastedControlCharactersBecomeBlanks() {
    Open();
    FillValid(u"Net"_s);
    // Set in code, as pasting can bring in characters that keys would not. The costs filled in
    // before survive, since this does not count as typing.
    Controls().ServiceName->lineEdit()->setText(u"Net\tDay\x1a"_s);
    Controls().Id->setText(u"N\r\n"_s);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(defs_->Count(), 1);
    const QString& stored = defs_->Get(0);
    // A tab inside the name would shift every later field by one, and a line break in the id would
    // cut the record in two. Each such character becomes one blank, so "N\r\n" is stored as "N"
    // and two blanks.
    QCOMPARE(stored.count(u'\t'), int(ServiceField::Count) - 1);
    QCOMPARE(TabField(stored, ServiceField::ServiceName), u"Net Day "_s);
    QCOMPARE(TabField(stored, ServiceField::Id), u"N  "_s);
    QCOMPARE(FileLines(ServicesPath()), LinesOf(*defs_));
}

// Gives nearly every control a value that differs from a new dialog, then hides and shows it.
// Showing has to clear name, id, costs, delay, billing day and MoreData, and leave the bases,
// charges, allowance, units, days and hours alone.
void TestServiceDlg::formShowResetsOnlyItsFields() {
    defs_->Add(u"Alpha\tline"_s);
    Open();
    FillValid(u"Net Day"_s);
    Controls().MonthStart->SetMaskedText(u"15"_s);
    Controls().MoreData->setChecked(true);
    Controls().TPerHour->setChecked(true);
    Controls().SPerUnit->setChecked(true);
    Controls().TelecomChargeMinute->setChecked(true);
    Controls().ServiceChargeMinute->setChecked(true);
    Controls().FreeAllowance->setChecked(true);
    Controls().FreeTime->SetMaskedText(u"010:00"_s);
    Controls().TUnitSecs->SetMaskedText(u"060.00"_s);
    Controls().SUnitSecs->SetMaskedText(u"001.20"_s);
    Controls().ValidOn[0]->setChecked(true);
    Controls().TabbedNotebook1->setCurrentIndex(2);

    dialog_->hide();
    dialog_->show();

    QCOMPARE(Controls().TabbedNotebook1->currentIndex(), 0);
    QCOMPARE(Controls().ServiceName->currentText(), QString());
    QCOMPARE(Controls().ServiceName->count(), 1);
    for (const MaskEdit* emptied :
         {Controls().TelecomCost, Controls().ServiceCost, Controls().MinTelCost}) {
        QCOMPARE(emptied->MaskedText(), u"   .    "_s);
    }
    QCOMPARE(Controls().Id->text(), QString());
    QCOMPARE(Controls().NegDelay->MaskedText(), u"  "_s);
    QCOMPARE(Controls().MonthStart->MaskedText(), u"01"_s);
    QVERIFY(!Controls().MoreData->isChecked());

    QVERIFY(Controls().TPerHour->isChecked());
    QVERIFY(Controls().SPerUnit->isChecked());
    QVERIFY(Controls().TelecomChargeMinute->isChecked());
    QVERIFY(Controls().ServiceChargeMinute->isChecked());
    QVERIFY(Controls().FreeAllowance->isChecked());
    QCOMPARE(Controls().FreeTime->MaskedText(), u"010:00"_s);
    QCOMPARE(Controls().TUnitSecs->MaskedText(), u"060.00"_s);
    QCOMPARE(Controls().SUnitSecs->MaskedText(), u"001.20"_s);
    QVERIFY(Controls().ValidOn[0]->isChecked());
    QCOMPARE(Controls().StartTime->MaskedText(), u"08:00"_s);
    QCOMPARE(Controls().Stoptime->MaskedText(), u"18:00"_s);
}

// Picking a stored record fills the form; typing another name then clears what belongs to that
// record. The minimum charge, both bases, the days and the hours stay, so this clears a different
// set from showing the dialog, which empties the minimum charge but keeps units and allowance.
void TestServiceDlg::typingNameClearsTheRecordFields() {
    ServiceEntry stored = ValidEntry();
    stored.telecomChargeMinute = true;
    stored.serviceChargeMinute = true;
    stored.moreData = true;
    stored.monthStart = u"15"_s;
    // The last two days are set so that a day still ticked at the end must have come from the
    // record.
    stored.validOn = {false, false, false, false, false, true, true};
    defs_->Add(BuildServiceRecord(stored));
    Open();
    Select(0);
    QCOMPARE(Controls().TelecomCost->MaskedText(), u"001.5000"_s);
    QCOMPARE(Controls().MonthStart->MaskedText(), u"15"_s);
    QVERIFY(Controls().TPerUnit->isChecked());

    TypeName(u"Net Night"_s);
    for (const MaskEdit* emptied : {Controls().TelecomCost, Controls().ServiceCost}) {
        QCOMPARE(emptied->MaskedText(), u"   .    "_s);
    }
    QCOMPARE(Controls().NegDelay->MaskedText(), u"  "_s);
    QCOMPARE(Controls().TUnitSecs->MaskedText(), u"   .  "_s);
    QCOMPARE(Controls().SUnitSecs->MaskedText(), u"   .  "_s);
    QCOMPARE(Controls().Id->text(), QString());
    QCOMPARE(Controls().FreeTime->MaskedText(), u"   :  "_s);
    QVERIFY(!Controls().TelecomChargeMinute->isChecked());
    QVERIFY(!Controls().ServiceChargeMinute->isChecked());
    QVERIFY(!Controls().FreeAllowance->isChecked());
    QVERIFY(!Controls().MoreData->isChecked());
    QCOMPARE(Controls().MonthStart->MaskedText(), u"01"_s);
    // What a new tariff takes over from the one shown last.
    QCOMPARE(Controls().MinTelCost->MaskedText(), u"000.1000"_s);
    QVERIFY(Controls().TPerUnit->isChecked());
    QVERIFY(Controls().SPerUnit->isChecked());
    QVERIFY(Controls().ValidOn[6]->isChecked());
    QCOMPARE(Controls().StartTime->MaskedText(), u"08:00"_s);
}

void TestServiceDlg::applyReplacesByExactName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("names"); // the names in ServiceDefs afterwards
    QTest::addColumn<QString>("idOfNetDay");
    QTest::newRow("same name replaces")
        << u"Net Day"_s << u"NEW"_s << QStringList{u"Alpha"_s, u"Net Day"_s} << u"NEW"_s;
    // The names differ in case, so this is a second definition and not a replacement. Ignoring
    // case, the two lines first differ at the id, and NET sorts before NEW.
    QTest::newRow("other case adds")
        << u"NET DAY"_s << u"NEW"_s << QStringList{u"Alpha"_s, u"Net Day"_s, u"NET DAY"_s}
        << u"NET"_s;
    // The name does not match exactly, so nothing is replaced, and the new line equals the stored
    // one but for case, so the list does not take it in. The stored id stays "NET", and the test
    // still expects a save and a beep without an error.
    QTest::newRow("other case of an equal line leaves the list")
        << u"NET DAY"_s << u"net"_s << QStringList{u"Alpha"_s, u"Net Day"_s} << u"NET"_s;
}

void TestServiceDlg::applyReplacesByExactName() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(QStringList, names);
    QFETCH(QString, idOfNetDay);
    ServiceEntry netDay = ValidEntry();
    ServiceEntry alpha = ValidEntry();
    alpha.serviceName = u"Alpha"_s;
    defs_->Add(BuildServiceRecord(netDay));
    defs_->Add(BuildServiceRecord(alpha));
    Open();
    // The list is sorted, so although Net Day was added first it stands at 1, behind Alpha.
    Select(1);
    TypeName(name);
    ServiceEntry typed = ValidEntry();
    typed.id = id;
    // Comes after the name, since typing that clears these fields. Write leaves the name box
    // alone: typed still says "Net Day", while the second row stores "NET DAY".
    Controls().Write(typed);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList());
    QStringList stored;
    for (const LineView line : defs_->Lines()) {
        stored.append(FirstField(line));
    }
    QCOMPARE(stored, names);
    // The index found in names is valid for the list as well, because the two were compared just
    // above.
    QCOMPARE(TabField(defs_->Get(int(names.indexOf(u"Net Day"_s))), ServiceField::Id), idOfNetDay);
    QCOMPARE(FileLines(ServicesPath()), LinesOf(*defs_));
    QCOMPARE(prompts_.beeps, 1);
}

void TestServiceDlg::shortLineLeavesWhatItLacks() {
    ServiceEntry full = ValidEntry();
    full.moreData = true;
    // Keeps fields 0 to 19, so the line ends with the telecom basis. Service basis, both units,
    // MoreData, billing day and minimum charge are missing.
    const QString line = BuildServiceRecord(full).section(u'\t', 0, 19);
    QCOMPARE(line.split(u'\t').size(), 20);
    defs_->Add(line);
    Open();
    // Values set by hand before the record is picked show what a missing field does. The service
    // basis keeps its setting, whereas the unit is blanked, MoreData is unticked and the billing
    // day goes to 01.
    Controls().SPerHour->setChecked(true);
    Controls().TUnitSecs->SetMaskedText(u"060.00"_s);
    Controls().MoreData->setChecked(true);
    Select(0);
    QCOMPARE(prompts_.errors, QStringList());
    QVERIFY(Controls().TPerUnit->isChecked());
    QVERIFY(Controls().SPerHour->isChecked());
    QCOMPARE(Controls().TUnitSecs->MaskedText(), u"   .  "_s);
    QCOMPARE(Controls().SUnitSecs->MaskedText(), u"   .  "_s);
    QCOMPARE(Controls().MinTelCost->MaskedText(), u"   .    "_s);
    QVERIFY(!Controls().MoreData->isChecked());
    QCOMPARE(Controls().MonthStart->MaskedText(), u"01"_s);
    QCOMPARE(Controls().Id->text(), u"NET"_s);
}

// Day 00 passes the check and is written unchanged, but picking the record shows 01, so applying
// it again from the form would store 01. The second half shows that 32 is refused.
void TestServiceDlg::billingDayZeroIsStoredAndShownAsOne() {
    Open();
    FillValid(u"Net Day"_s);
    QTest::keyClicks(Controls().MonthStart, u"00"_s);
    QCOMPARE(Controls().MonthStart->MaskedText(), u"00"_s);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(TabField(defs_->Get(0), ServiceField::MonthStart), u"00"_s);
    Select(0);
    QCOMPARE(Controls().MonthStart->MaskedText(), u"01"_s);

    FillValid(u"Net Day"_s);
    Controls().MonthStart->SetMaskedText(u"32"_s);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors, QStringList{u"Invalid Billing Start Day"_s});
}

void TestServiceDlg::deleteRemovesByExactName() {
    defs_->Add(u"Net Day\tday"_s);
    defs_->Add(u"NET DAY\tupper"_s);
    Open();
    // Ignoring case, the two lines differ only after the name, "day" before "upper", so entry 1 is
    // the one in capitals. Only that one may go, although the names match apart from case.
    Select(1);
    QCOMPARE(Controls().ServiceName->currentText(), u"NET DAY"_s);
    Controls().DeleteButton->click();
    QCOMPARE(LinesOf(*defs_), QStringList{u"Net Day\tday"_s});
    QCOMPARE(FileLines(ServicesPath()), LinesOf(*defs_));
    QCOMPARE(prompts_.beeps, 1);
    QCOMPARE(Controls().ServiceName->count(), 1);
    QCOMPARE(Controls().ServiceName->currentText(), QString());
}

// Saving has to take in what the file gained in the meantime. With Old in memory and Old and Zed
// on disk, applying Net Day leaves three definitions, and deleting Old leaves Zed.
void TestServiceDlg::definitionWrittenMeanwhileIsKept_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("added") << false << QStringList{u"Net Day"_s, u"Old"_s, u"Zed"_s};
    QTest::newRow("deleted") << true << QStringList{u"Zed"_s};
}

// Another program (an editor, another copy) added "Zed" after the dialog's list was read.
void TestServiceDlg::definitionWrittenMeanwhileIsKept() {
    QFETCH(bool, deleting);
    QFETCH(QStringList, names);
    home_->Write(u"brevolnt.sdf"_s, "Old\told\r\n");
    // Reads the list before the file is written again, so Zed is on disk but not in memory when
    // the dialog opens.
    defs_->LoadLines(ServicesPath());
    home_->Write(u"brevolnt.sdf"_s, "Old\told\r\nZed\tzed\r\n");
    Open();
    if (deleting) {
        // Entry 0 is Old, the only definition the list holds at this point.
        Select(0);
        Controls().DeleteButton->click();
    } else {
        FillValid(u"Net Day"_s);
        Controls().OKBtn->click();
    }
    QCOMPARE(prompts_.errors, QStringList());
    QStringList stored;
    for (const QString& line : FileLines(ServicesPath())) {
        stored << FirstField(line);
    }
    QCOMPARE(stored, names);
    // The list in memory has to have picked up Zed too, or the next save would lose it.
    QCOMPARE(FileLines(ServicesPath()), LinesOf(*defs_));
}

void TestServiceDlg::deleteOfUnknownNameRewritesAndBeeps() {
    // The bare line feed is deliberate: the record stays the same, so only the CR LF read back at
    // the end proves that the file was written anew.
    home_->Write(u"brevolnt.sdf"_s, "Net Day\tday\n");
    defs_->LoadLines(ServicesPath());
    Open();
    // Differs from the stored name in case alone, which is enough for Delete not to find it. That
    // is no error: the file is saved, the beep sounds and the form is reset.
    TypeName(u"net day"_s);
    Controls().DeleteButton->click();
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(prompts_.questions, QStringList());
    QCOMPARE(home_->Read(u"brevolnt.sdf"_s), QByteArray("Net Day\tday\r\n"));
    QCOMPARE(prompts_.beeps, 1);
    QCOMPARE(Controls().ServiceName->currentText(), QString());
}

void TestServiceDlg::deleteNeedsAName() {
    defs_->Add(u"Net Day\tday"_s);
    Open();
    Controls().DeleteButton->click();
    QCOMPARE(prompts_.errors, QStringList{u"Invalid Service Name"_s});
    QCOMPARE(defs_->Count(), 1);
    QCOMPARE(prompts_.beeps, 0);
    QVERIFY(!QFile::exists(ServicesPath()));
}

// The directory in the path does not exist, so the file cannot be created. The new definition
// stays in the list, but there is no beep and no reset: page, name and costs remain, so the user
// can try again without retyping.
void TestServiceDlg::failedSaveKeepsChangeAndDialog() {
    dialog_ = std::make_unique<TServiceDlg>(*defs_, home_->Path(u"missing/brevolnt.sdf"_s),
                                            prompts_, help_, *printer_, printing_, clock_);
    dialog_->show();
    FillValid(u"Net Day"_s);
    Controls().TabbedNotebook1->setCurrentIndex(1);
    Controls().OKBtn->click();
    QCOMPARE(prompts_.errors,
             QStringList{u"Cannot create file "_s + home_->Path(u"missing/brevolnt.sdf"_s)});
    QCOMPARE(defs_->Count(), 1);
    QCOMPARE(prompts_.beeps, 0);
    QCOMPARE(Controls().TabbedNotebook1->currentIndex(), 1);
    QCOMPARE(Controls().ServiceName->currentText(), u"Net Day"_s);
    QCOMPARE(Controls().TelecomCost->MaskedText(), u"001.5000"_s);
}

void TestServiceDlg::deleteOnlyOnFirstPage() {
    Open();
    QTabWidget* notebook = Controls().TabbedNotebook1;
    for (const int page : {1, 2, 3}) {
        notebook->setCurrentIndex(page);
        QVERIFY2(!Controls().DeleteButton->isEnabled(), qPrintable(notebook->tabText(page)));
        QVERIFY(Controls().ReportBtn->isEnabled());
    }
    notebook->setCurrentIndex(0);
    QVERIFY(Controls().DeleteButton->isEnabled());
    notebook->setCurrentIndex(2);
    // Called directly, without hiding the dialog: going back to the first page has to enable
    // Delete again as well.
    dialog_->FormShow();
    QVERIFY(Controls().DeleteButton->isEnabled());
}

void TestServiceDlg::enterAppliesAndEscapeFinishes() {
    Open();
    TypeName(u"Net Day"_s);
    QTest::keyClick(Controls().ServiceName->lineEdit(), Qt::Key_Return);
    // Return reaches the default button, Apply, which stops at the missing id. An editable
    // QComboBox normally adds the typed text to its list on Return; the count of 0 shows that this
    // one does not.
    QCOMPARE(prompts_.errors, QStringList{u"Invalid Service Id"_s});
    QCOMPARE(Controls().ServiceName->count(), 0);
    QTest::keyClick(Controls().ServiceName->lineEdit(), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QCOMPARE(defs_->Count(), 0);
}

void TestServiceDlg::helpShowsItsTopic() {
    Open();
    Controls().HelpBtn->click();
    // Compares the whole list of recorded calls, so a second help call would fail as well as a
    // wrong topic.
    QCOMPARE(help_.contexts, QList<int>{2});
}

void TestServiceDlg::listingCancelledPrintsNothing() {
    defs_->Add(BuildServiceRecord(ValidEntry()));
    Open();
    // Scripts the answer of the next print dialog as a cancel. One dialog shown, no PDF and no
    // error means that cancelling counts as a normal way out.
    printing_.SetNextAnswer(false);
    Controls().ReportBtn->click();
    QCOMPARE(printing_.printDialogs, 1);
    QVERIFY(!QFile::exists(ListingPdf()));
    QCOMPARE(prompts_.errors, QStringList());
}

// Starts from the last page, as the listing can be printed from any of them. The PDF on disk shows
// that the printer chosen in the dialog was the one used.
void TestServiceDlg::listingPrintsToChosenPrinter() {
    defs_->Add(BuildServiceRecord(ValidEntry()));
    Open();
    Controls().TabbedNotebook1->setCurrentIndex(3);
    Controls().ReportBtn->click();
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(printing_.lastPrinter->docName(), u"Brevolant Report"_s);
    QFile pdf(ListingPdf());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
    // The second listing offers the printer chosen at the first.
    Controls().ReportBtn->click();
    QCOMPARE(printing_.printDialogs, 2);
    QCOMPARE(printing_.lastPrinter->outputFileName(), ListingPdf());
}

void TestServiceDlg::listingEndsAtUnreadableRecord() {
    defs_->Add(BuildServiceRecord(ValidEntry()));
    // Sorts behind the valid record, so one definition is already printed when this one is
    // reached. Its missing number fields read as empty text, which cannot be converted.
    defs_->Add(u"Short\t001.0000"_s);
    Open();
    Controls().ReportBtn->click();
    QCOMPARE(prompts_.errors, QStringList{u"'' is not a valid integer value"_s});
    // The job was ended with the lines written before the error.
    QFile pdf(ListingPdf());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF gets its end marker only when the document is closed, so finding it shows that the
    // error did not leave the print job open.
    QVERIFY(pdf.readAll().contains("%%EOF"));
}

// The test class is declared in a source file, so its generated moc code has to be included after
// it; without that the program does not link.
QTEST_MAIN(TestServiceDlg)
#include "test_servicedlg.moc"
