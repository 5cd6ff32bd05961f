/*
 * Runs the timer bar over a real ProgramCore whose settings, tariffs and log are files in a
 * temporary home, with the clock, carrier, prompts and notifier in the test's hands. A test passes
 * the file contents to TimerFixture, moves the manual clock forward and calls Timer1Timer itself,
 * so elapsed time, cost and volume come out exact. Results are read from the bar's fields, from
 * the fixture's counters, which the window's callbacks raise, and from the files on disk. Where a
 * test needs the service list, it waits after show() for the service name to appear before it
 * presses Start.
 */
#include "FakeSysfs.h"
#include "HelpRecorder.h"
#include "LayoutChecks.h"
#include "ManualClock.h"
#include "ModalAnswer.h"
#include "RecordLines.h"
#include "RecordingNotifier.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "TimingFakes.h"
#include "platform/DataLocations.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "timing/BudgetWatch.h"
#include "timing/ProgramCore.h"
#include "ui/TimerTray.h"
#include "ui/timerbar/BudgetColours.h"
#include "ui/timerbar/InfoField.h"
#include "ui/timerbar/ServiceList.h"
#include "ui/timerbar/TModemDlg.h"
#include "ui/timerbar/TTimerForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Whether the field shows its text whole, as a much wider field of the same window, font and
// style does: across the rows of the text, up to the field's own right frame, both look alike.
bool ShowsWholeText(InfoField& field) {
    // Text, font, palette and height are copied, so that the width is the one difference. The 200
    // extra pixels give room to text that the narrow field would clip or scroll, and then the two
    // pictures differ.
    InfoField wide(field.window());
    wide.setText(field.text());
    wide.setFont(field.font());
    wide.setPalette(field.palette());
    wide.resize(field.width() + 200, field.height());
    wide.setVisible(field.isVisible());
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    // For a field 73 wide and 24 high with a style frame of 2, the strip is 73 - 3 = 70 wide and
    // covers 12 rows from row 6. The right frame is left out because the wide field has no frame
    // at that place.
    const QRect textRows(0, field.height() / 4, field.width() - frame, field.height() / 2);
    const auto rows = [&textRows](InfoField& shown) {
        // RGB32 carries no alpha, so the two pictures are compared by colour alone.
        return shown.grab().toImage().copy(textRows).convertToFormat(QImage::Format_RGB32);
    };
    return rows(field) == rows(wide);
}

// The timer window over a real core in a temporary home, with the clock, the carrier and the
// prompts in the test's hands.
struct TimerFixture {
    // The core is built before the form, which takes it by reference. The budget watch is made
    // before FormCreate, because the budgetLevel callback goes through budget, which is null until
    // then.
    explicit TimerFixture(const QByteArray& settings, const QByteArray& services)
        : core(MakeCore(settings, services))
        , form(*core, Peers(), prompts, help) {
        budget = std::make_unique<BudgetWatch>(core->Parts().logLines, core->Parts().serviceDefs,
                                               core->Parts().settings, clock, notifier,
                                               &core->Parts().log.Volumes());
        form.FormCreate({QStringLiteral("net")});
    }

    // Both files are written before the core is built, so that it finds them when it starts. An
    // empty settings text stands for a first run, an empty services text for a program without
    // tariffs.
    std::unique_ptr<ProgramCore> MakeCore(const QByteArray& settings, const QByteArray& services) {
        home.Write(QStringLiteral("brevolnt.ini"), settings);
        home.Write(QStringLiteral("brevolnt.sdf"), services);
        const DataLocations locations = DataLocations::InFolder(home.Path(QString()));
        // The caller of the factory owns the source it gets. carrier is a plain pointer to the
        // latest one, valid only while that source lives; tests set present on it in place of a
        // modem.
        auto factory = [this](const CarrierSetup&, CarrierProblemHandler) {
            auto source = std::make_unique<FakeCarrier>();
            carrier = source.get();
            return std::unique_ptr<CarrierSource>(std::move(source));
        };
        return std::make_unique<ProgramCore>(locations,
                                             CoreSeams{clock, prompts, programs, factory});
    }

    TimerWindowPeers Peers() {
        // The callbacks hold this and reach the members when they are called, not when they are
        // made. They can therefore be built while later members such as budget and the counters do
        // not exist yet, but the fixture must stay at its place in memory.
        return TimerWindowPeers{
            .showStandardWindow = [this] { ++standardShown; },
            .showStandardMinimized = [this] { ++standardMinimized; },
            .updateCommandStates = [this] { ++commandStateUpdates; },
            .budgetLevel =
                [this](const QString& id, qint64 cost, qint64 seconds, quint64 bytes) {
                    return budget->Update(id, cost, seconds, bytes);
                },
            .showServiceDialog =
                [this] {
                    ServiceDialog();
                }};
    }

    // What the service dialog does here: it is counted, and adds a tariff when asked to.
    void ServiceDialog() {
        ++serviceDialogs;
        // With tariffDefined empty the dialog is counted as one that was closed without a change.
        if (!tariffDefined.isEmpty()) {
            core->Parts().serviceDefs.Add(tariffDefined);
        }
    }

    // Reads the log back from disk, so a session counts here only once its line has been written
    // to the file.
    QStringList LogLines() const {
        RecordList log;
        log.LoadLines(home.Path(QStringLiteral("brevolnt.bvl")));
        return LinesOf(log);
    }

    // Declaration order is construction order. core and form come after the home, clock, prompts,
    // help and programs they refer to, and are destroyed before them. carrier stands ahead of core
    // because its nullptr initializer would otherwise wipe out a pointer that the factory set
    // while the core was being built.
    TempHome home;
    // The log lines expected below begin with this date and time, and the budget test places its
    // earlier spending in the same month.
    ManualClock clock{QDateTime(QDate(2026, 12, 24), QTime(10, 15))};
    RecordingPrompts prompts;
    HelpRecorder help;
    FakePrograms programs;
    FakeCarrier* carrier = nullptr;
    std::unique_ptr<ProgramCore> core;
    TTimerForm form;
    RecordingNotifier notifier;
    std::unique_ptr<BudgetWatch> budget;
    int standardShown = 0;
    int standardMinimized = 0;
    int commandStateUpdates = 0;
    int serviceDialogs = 0;
    QString tariffDefined;
};

// The text ends inside the [Modem] section, so a test can append more keys of that section, such
// as VolumeInterface, or begin a new one. The stored port also sets these runs apart from
// firstRunShowsModemDialogThenHelp, which has none.
const QByteArray PortTwo = "[Modem]\r\nPort=2\r\n";

// One service, NET, at 0.10 a minute. Its delay of 5 seconds is added to a session started by the
// carrier, as sessionByCarrier shows, and not to one started by hand.
QByteArray Tariff(const QString& negDelay = QStringLiteral(" 5")) {
    return (ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.1000")},
                         {ServiceField::NegDelay, negDelay}}) +
            QStringLiteral("\r\n"))
        .toUtf8();
}

} // namespace

// The tests share no members: each one that needs the timer window builds its own fixture with its
// own home, so their order does not matter.
class TestTimerForm : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row. The date format is global,
    // and the log lines here expect the default one, as in 12/24/26.
    void init() { DateFormat::SetCurrent(DateFormat{}); }
    void layout_data();
    void layout();
    void barFieldsShowTheirWholeText_data();
    void barFieldsShowTheirWholeText();
    void sessionByHand();
    void sessionByCarrier();
    void startWithoutTariffsOffersServiceDetails_data();
    void startWithoutTariffsOffersServiceDetails();
    void unreadableCarrierIsShownWithoutABox();
    void storedPositionIsKeptOnScreen_data();
    void storedPositionIsKeptOnScreen();
    void glyphsFollowThePalette_data();
    void glyphsFollowThePalette();
    void firstRunShowsModemDialogThenHelp();
    void modemDialogChoosesPort();
    void switchingAndMinimizing();
    void closingWritesSettings();
    void costTurnsAmberThenRedWithTheBudget();
    void volumeCapWarnsWhileTheSessionRuns();
    void trayFollowsTheSession();
    void budgetColoursReadOnEitherPalette_data();
    void budgetColoursReadOnEitherPalette();
};

void TestTimerForm::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("tooltip");
    // The rows give the horizontal place of each control. MimimizeButton ends at 320 + 25 = 345,
    // the width of the bar that layout() expects.
    QTest::newRow("ServiceName") << QStringLiteral("ServiceName") << 96 << 65
                                 << QStringLiteral("Select required service here");
    QTest::newRow("Dragger") << QStringLiteral("Dragger") << 160 << 24
                             << QStringLiteral("Grab here to move this window around");
    QTest::newRow("TimeInfo") << QStringLiteral("TimeInfo") << 184 << 73
                              << QStringLiteral("Elapsed time of current session");
    QTest::newRow("CostInfo") << QStringLiteral("CostInfo") << 264 << 57
                              << QStringLiteral("Cost of current session");
    QTest::newRow("MimimizeButton")
        << QStringLiteral("MimimizeButton") << 320 << 25 << QStringLiteral("Minimize");
}

void TestTimerForm::layout() {
    QFETCH(QString, name);
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(QString, tooltip);
    // The bar is not shown in this test, so these are its plain sizes; show() may widen it to suit
    // the style, as barFieldsShowTheirWholeText expects.
    TimerFixture fixture(PortTwo, Tariff());
    QCOMPARE(fixture.form.size(), QSize(345, 24));
    QVERIFY(fixture.form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(fixture.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* control = fixture.form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->x(), x);
    QCOMPARE(control->width(), width);
    QCOMPARE(control->toolTip(), tooltip);
    QCOMPARE(fixture.form.StartButton()->toolTip(), QStringLiteral("Start Timing"));
    QCOMPARE(fixture.form.StopButton()->toolTip(), QStringLiteral("Stop Timing"));
}

void TestTimerForm::barFieldsShowTheirWholeText_data() {
    AddStyleRows();
}

// The service id, the elapsed time and the cost are shown whole whatever margins the desktop's
// style puts around the text of a field; the bar grows where its fields must, as it is shown, and
// still holds all its controls.
void TestTimerForm::barFieldsShowTheirWholeText() {
    QFETCH(QString, style);
    // Declared ahead of the fixture, so that the bar is built and shown while this style is in use
    // and is gone before inUse ends.
    const StyleInUse inUse(style);
    TimerFixture fixture(PortTwo, Tariff());
    fixture.form.show();
    // show() comes first because the bar fits its widths then; the texts set afterwards have to
    // find room in them.
    fixture.form.SetTimeInfo(u"00:00:00"_s);
    fixture.form.SetCostInfo(u"$00.00"_s);
    for (InfoField* field : {fixture.form.TimeInfo(), fixture.form.CostInfo()}) {
        QVERIFY2(ShowsWholeText(*field), qPrintable(field->objectName()));
    }
    const auto* services = fixture.form.findChild<QComboBox*>(u"ServiceName"_s);
    // Asks the style where it puts the text of a combo box that cannot be edited. WWW, of the
    // widest capital letters, stands for an id of three letters such as NET.
    QStyleOptionComboBox option;
    option.initFrom(services);
    option.editable = false;
    const QRect label = services->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, services);
    QVERIFY2(label.width() >= services->fontMetrics().horizontalAdvance(u"WWW"_s),
             qPrintable(QString::number(label.width())));
    // QRect::right() is x + width - 1, so neighbours may share one pixel column: in the plain
    // layout the service box ends at 96 + 65 - 1 = 160, where the dragger begins.
    QVERIFY(fixture.form.findChild<QWidget*>(u"Dragger"_s)->x() >= services->geometry().right());
    QVERIFY(fixture.form.CostInfo()->x() >= fixture.form.TimeInfo()->geometry().right());
    const auto* minimize = fixture.form.findChild<QWidget*>(u"MimimizeButton"_s);
    QVERIFY(minimize->x() >= fixture.form.CostInfo()->geometry().right());
    // The last control ends exactly at the edge, at 344 for a bar 345 wide, so the bar has grown
    // by as much as its fields and no more.
    QCOMPARE(minimize->geometry().right(), fixture.form.width() - 1);
}

void TestTimerForm::sessionByHand() {
    TimerFixture fixture(PortTwo, Tariff());
    fixture.form.show();
    QTRY_COMPARE(fixture.form.ServiceName()->currentText(), QStringLiteral("NET"));
    QVERIFY(!fixture.form.StopButton()->isEnabled());
    QTest::mouseClick(fixture.form.StartButton(), Qt::LeftButton);
    QVERIFY(fixture.core->Parts().session.Running());
    QVERIFY(!fixture.form.StartButton()->isEnabled());
    QVERIFY(fixture.form.StopButton()->isEnabled());
    // 90 seconds at 0.10 a minute make the cost of 0.15 expected below.
    fixture.clock.Advance(90'000);
    fixture.carrier->present = true; // a session by hand ignores the carrier
    fixture.form.Timer1Timer();
    QCOMPARE(fixture.form.TimeInfo()->text(), QStringLiteral("00:01:30"));
    QCOMPARE(fixture.form.CostInfo()->text(), QStringLiteral("$00.15"));
    QTest::mouseClick(fixture.form.StopButton(), Qt::LeftButton);
    QVERIFY(!fixture.core->Parts().session.Running());
    QCOMPARE(
        fixture.LogLines(),
        QStringList{QStringLiteral("12/24/26\t10:15\tNet\t00:01:30\t00.15\t00.00\t00.15\t\tNET")});
    // The start and the stop each have to tell the other window to refresh its commands; further
    // calls are allowed.
    QVERIFY(fixture.commandStateUpdates >= 2);
    QVERIFY(fixture.prompts.errors.isEmpty());
}

void TestTimerForm::startWithoutTariffsOffersServiceDetails_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the user opens Service Details and defines a tariff") << true;
    QTest::newRow("the user declines") << false;
}

void TestTimerForm::startWithoutTariffsOffersServiceDetails() {
    QFETCH(bool, accepted);
    TimerFixture fixture(PortTwo, QByteArray());
    // Takes the file form of the tariff and cuts off its line end, leaving the single record that
    // is handed to Add.
    fixture.tariffDefined = QString::fromUtf8(Tariff()).trimmed();
    fixture.form.show();
    QTRY_COMPARE(fixture.form.ServiceName()->count(), 0);
    // Warnings raised while the window opened are dropped, so that the check below speaks of the
    // press on Start alone.
    fixture.prompts.warnings.clear();
    fixture.prompts.SetNextAnswer(accepted);
    QTest::mouseClick(fixture.form.StartButton(), Qt::LeftButton);
    QCOMPARE(fixture.prompts.questions,
             QStringList{QStringLiteral("A tariff must be defined before a session can be "
                                        "timed.\r\nOpen Service Details now?")});
    QVERIFY(fixture.prompts.warnings.isEmpty());
    // Even a tariff defined on the spot does not carry on the start: the session is not running
    // until Start is pressed again.
    QVERIFY(!fixture.core->Parts().session.Running());
    QCOMPARE(fixture.serviceDialogs, accepted ? 1 : 0);
    // The tariff defined there is listed at once.
    QCOMPARE(fixture.form.ServiceName()->SelectedText(), accepted ? u"NET"_s : QString());
}

void TestTimerForm::unreadableCarrierIsShownWithoutABox() {
    TimerFixture fixture(PortTwo, Tariff());
    fixture.form.show();
    QTRY_COMPARE(fixture.form.ServiceName()->currentText(), u"NET"_s);
    const QString problem = u"Cannot open /dev/ttyS1: No such file or directory"_s;
    // The problem is handed to the window directly, so the test needs no device that fails.
    fixture.form.ShowCarrierProblem(problem);
    QCOMPARE(fixture.form.TimeInfo()->placeholderText(), u"No port"_s);
    // The note is read whole in the narrow field.
    QVERIFY(fixture.form.TimeInfo()->fontMetrics().horizontalAdvance(u"No port"_s) <
            fixture.form.TimeInfo()->contentsRect().width() - 8);
    QVERIFY(fixture.form.TimeInfo()->toolTip().endsWith(problem));
    QCOMPARE(fixture.form.windowTitle(), u"Brevolant - No port"_s);
    // Timing by hand shows its time over the note, and the note is gone once the port reads.
    QTest::mouseClick(fixture.form.StartButton(), Qt::LeftButton);
    fixture.clock.Advance(1'000);
    fixture.form.Timer1Timer();
    // A placeholder shows only while the field's text is empty, so the running time covers the
    // note without removing it. The note goes with the empty problem passed next.
    QCOMPARE(fixture.form.TimeInfo()->text(), u"00:00:01"_s);
    fixture.form.ShowCarrierProblem(QString());
    QCOMPARE(fixture.form.TimeInfo()->placeholderText(), QString());
    QCOMPARE(fixture.form.TimeInfo()->toolTip(), u"Elapsed time of current session"_s);
    QCOMPARE(fixture.form.windowTitle(), u"Brevolant"_s);
    QVERIFY(fixture.prompts.warnings.isEmpty());
}

void TestTimerForm::storedPositionIsKeptOnScreen_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Each row leaves the screen on another side, so the correction is tried for the right, for
    // left and top together, and for the bottom.
    QTest::newRow("right of the screen") << 3000 << 10;
    QTest::newRow("above and left of it") << -400 << -50;
    QTest::newRow("below it") << 10 << 5000;
}

void TestTimerForm::storedPositionIsKeptOnScreen() {
    QFETCH(int, left);
    QFETCH(int, top);
    TimerFixture fixture(PortTwo + "[TimeWindow]\r\nLeft=" + QByteArray::number(left) +
                             "\r\nTop=" + QByteArray::number(top) + "\r\n",
                         Tariff());
    // The position is corrected without show() having been called, and the whole bar has to lie on
    // the screen, not just its corner.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(fixture.form.geometry()),
             qPrintable(QStringLiteral("%1,%2").arg(fixture.form.x()).arg(fixture.form.y())));
    // Qt shows tooltips only in the active window unless this attribute is set, and the bar stays
    // on top while another window is active.
    QVERIFY(fixture.form.testAttribute(Qt::WA_AlwaysShowToolTips));
    // The place the user chose stays theirs: only what is shown is moved onto this screen.
    fixture.form.close();
    const QByteArray written = fixture.home.Read(QStringLiteral("brevolnt.ini"));
    // The line end is part of the search, since Left=10 alone would also be found in Left=100.
    QVERIFY2(written.contains(QByteArray("Left=" + QByteArray::number(left) + "\r\n")),
             written.constData());
    QVERIFY(written.contains(QByteArray("Top=" + QByteArray::number(top) + "\r\n")));
}

void TestTimerForm::glyphsFollowThePalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Every button's picture holds the palette's button text colour, the disabled one its disabled
// colour, so that the glyphs stand out from the buttons on either palette.
void TestTimerForm::glyphsFollowThePalette() {
    QFETCH(bool, dark);
    TimerFixture fixture(PortTwo, Tariff());
    QPalette palette = fixture.form.palette();
    if (dark) {
        // The button colour is set for all colour groups at once, the text colour for the active
        // and the disabled group apart, because the two are looked for separately below.
        palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    }
    fixture.form.setPalette(palette);
    // One fully opaque pixel of the exact colour is enough, as smoothed edges may blend into other
    // colours. QColor::rgb() ignores the alpha of the pixel, so that is compared on its own.
    const auto holds = [](const QPixmap& picture, const QColor& colour) {
        const QImage image = picture.toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).rgb() == colour.rgb() &&
                    image.pixelColor(x, y).alpha() == 255) {
                    return true;
                }
            }
        }
        return false;
    };
    const QList<QToolButton*> buttons = fixture.form.findChildren<QToolButton*>();
    // Without this count an empty list would let the loop pass with nothing checked.
    QCOMPARE(buttons.size(), 5);
    for (const QToolButton* button : buttons) {
        const QIcon icon = button->icon();
        QVERIFY2(holds(icon.pixmap(16, QIcon::Normal),
                       palette.color(QPalette::Active, QPalette::ButtonText)),
                 qPrintable(button->toolTip()));
        QVERIFY2(holds(icon.pixmap(16, QIcon::Disabled),
                       palette.color(QPalette::Disabled, QPalette::ButtonText)),
                 qPrintable(button->toolTip()));
    }
}

void TestTimerForm::sessionByCarrier() {
    TimerFixture fixture(PortTwo, Tariff());
    fixture.form.show();
    QTRY_VERIFY(fixture.carrier != nullptr);
    fixture.carrier->present = true;
    // The tick that finds the carrier present starts the session, without a press on Start.
    fixture.form.Timer1Timer();
    QVERIFY(fixture.core->Parts().session.Running());
    fixture.clock.Advance(3000);
    fixture.form.Timer1Timer();
    QCOMPARE(fixture.form.TimeInfo()->text(), QStringLiteral("00:00:08")); // with the 5 s delay
    fixture.carrier->present = false;
    // The loss is noticed half a second later. That makes at most 5 + 3.5 = 8.5 seconds, which is
    // still logged as 00:00:08.
    fixture.clock.Advance(500);
    fixture.form.Timer1Timer();
    QVERIFY(!fixture.core->Parts().session.Running());
    QCOMPARE(fixture.LogLines().size(), 1);
    QCOMPARE(TabField(fixture.LogLines().at(0), LogField::Duration), QStringLiteral("00:00:08"));
}

void TestTimerForm::firstRunShowsModemDialogThenHelp() {
    TimerFixture fixture(QByteArray(), Tariff());
    bool com2Checked = false;
    // Queued before show(), because the dialog opens by itself when the settings hold no port. The
    // state of the button is noted here and checked after the dialog has closed; a window of
    // another type would leave it false.
    AnswerNextModal([&](QWidget* dialog) {
        auto* modem = qobject_cast<TModemDlg*>(dialog);
        com2Checked = modem != nullptr && modem->PortButton(2)->isChecked();
        static_cast<TModemDlg*>(dialog)->CancelButton()->click();
    });
    fixture.form.show();
    // The help is expected once the dialog has been closed, so waiting for topic 77 also waits
    // until com2Checked has been set.
    QTRY_COMPARE(fixture.help.contexts, QList<int>{77});
    QVERIFY(com2Checked);
    QCOMPARE(fixture.core->CurrentModemSetup().port, 2);
    // The address tells which port the core reads: 766 for port 2 here, 1022 for port 1 in
    // modemDialogChoosesPort.
    QCOMPARE(fixture.core->Carrier().PortAddress(), quint16(766));
}

void TestTimerForm::modemDialogChoosesPort() {
    TimerFixture fixture("[Modem]\r\nPort=3\r\n", Tariff());
    AnswerNextModal([](QWidget* dialog) {
        auto* modem = static_cast<TModemDlg*>(dialog);
        QVERIFY(modem->PortButton(3)->isChecked());
        modem->PortButton(1)->setChecked(true);
        modem->OkButton()->click();
    });
    // Returns when the dialog has been answered, so the core can be checked right after it. The
    // carrier has to follow the new port at once, not just the stored setting.
    fixture.form.ShowModemDialog();
    QCOMPARE(fixture.core->CurrentModemSetup().port, 1);
    QCOMPARE(fixture.core->Carrier().PortAddress(), quint16(1022));
    AnswerNextModal([](QWidget* dialog) {
        auto* modem = static_cast<TModemDlg*>(dialog);
        // Port 4 is checked and then cancelled, so port 1 from the first opening has to remain.
        modem->PortButton(4)->setChecked(true);
        modem->CancelButton()->click();
    });
    fixture.form.ShowModemDialog();
    QCOMPARE(fixture.core->CurrentModemSetup().port, 1);
}

void TestTimerForm::switchingAndMinimizing() {
    TimerFixture fixture(PortTwo, Tariff());
    fixture.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form));
    const auto buttons = fixture.form.findChildren<QToolButton*>();
    // Gives the first button with this tooltip, or null when there is none. The cast of nullptr
    // keeps both returns of one type, which the deduced return type of the lambda needs.
    auto byTip = [&](const QString& tip) {
        for (QToolButton* button : buttons) {
            if (button->toolTip() == tip) {
                return button;
            }
        }
        return static_cast<QToolButton*>(nullptr);
    };
    byTip(QStringLiteral("Switch to Standard Mode"))->click();
    QVERIFY(!fixture.form.isVisible());
    QCOMPARE(fixture.standardShown, 1);
    // Switching has hidden the bar, so it is shown again before the second button is tried.
    fixture.form.show();
    byTip(QStringLiteral("Minimize"))->click();
    QVERIFY(!fixture.form.isVisible());
    QCOMPARE(fixture.standardMinimized, 1);
}

void TestTimerForm::closingWritesSettings() {
    TimerFixture fixture(PortTwo, Tariff());
    fixture.form.move(40, 30);
    // The window has not been shown; Qt sends the close event to a hidden window too, so the
    // settings are written all the same.
    fixture.form.close();
    const QByteArray written = fixture.home.Read(QStringLiteral("brevolnt.ini"));
    QVERIFY2(written.contains("Top=30"), written.constData());
    QVERIFY(written.contains("Left=40"));
    QVERIFY(written.contains("Port=2"));
    QVERIFY(written.contains("Name="));
}

// 0.10 a minute against a month's budget of 0.20, of which 0.05 is spent: amber from 0.16,
// red from 0.20, one notification each, and the colour gone with the session.
void TestTimerForm::costTurnsAmberThenRedWithTheBudget() {
    TimerFixture fixture(PortTwo + "[Budget]\r\nMoney=0.20\r\n", Tariff());
    // The core is already built, so the log written now has to be read in by LoadLog(). Its one
    // line lies in December 2026, the month of the clock, and gives the 0.05 already spent.
    fixture.home.Write(QStringLiteral("brevolnt.bvl"),
                       "12/01/26\t09:00\tNet\t00:00:30\t00.05\t00.00\t00.05\t\tNET\r\n");
    fixture.core->Parts().log.LoadLog();
    fixture.form.show();
    QTRY_COMPARE(fixture.form.ServiceName()->currentText(), QStringLiteral("NET"));
    const QColor normal = fixture.form.CostInfo()->palette().color(QPalette::Text);
    QTest::mouseClick(fixture.form.StartButton(), Qt::LeftButton);
    // 60 seconds cost 0.10, and with the 0.05 spent before that makes 0.15, still below 80 % of
    // 0.20, which is 0.16.
    fixture.clock.Advance(60'000);
    fixture.form.Timer1Timer();
    QCOMPARE(fixture.form.CostInfo()->text(), QStringLiteral("$00.10"));
    QCOMPARE(fixture.form.CostInfo()->palette().color(QPalette::Text), normal);
    // 66 seconds cost 0.11, which brings the month to 0.16 and so exactly to the first step.
    fixture.clock.Advance(6'000);
    fixture.form.Timer1Timer();
    const QColor amber = fixture.form.CostInfo()->palette().color(QPalette::Text);
    QVERIFY(amber != normal);
    QCOMPARE(fixture.notifier.notes,
             QStringList{QStringLiteral("80 % of the monthly budget spent | All services: 00.16 "
                                        "of 00.20 this month.")});
    // 90 seconds cost 0.15, which brings the month to 0.20, the whole budget.
    fixture.clock.Advance(24'000);
    fixture.form.Timer1Timer();
    const QColor red = fixture.form.CostInfo()->palette().color(QPalette::Text);
    QVERIFY(red != normal && red != amber);
    QCOMPARE(fixture.notifier.notes.size(), 2);
    QTest::mouseClick(fixture.form.StopButton(), Qt::LeftButton);
    // The colour is compared after the stopped session's figures have been cleared. The session is
    // in the log by now and must not bring a third note.
    fixture.core->Parts().session.ClearInfo();
    QCOMPARE(fixture.form.CostInfo()->palette().color(QPalette::Text), normal);
    QCOMPARE(fixture.notifier.notes.size(), 2);
}

// A cap of 2 KiB for all services: the running session's bytes, counted on ppp0, warn at 80 % and
// at 100 % as its cost does against a money budget.
void TestTimerForm::volumeCapWarnsWhileTheSessionRuns() {
    // Declared ahead of the fixture, so that the folder exists when the core is given its path and
    // outlives the core.
    FakeSysfs sysfs;
    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1091", "unknown");
    sysfs.SetByteCounters(QStringLiteral("ppp0"), "0", "0", "7");
    TimerFixture fixture(PortTwo + "VolumeInterface=ppp0\r\nSysfsFolder=" +
                             sysfs.Folder().toUtf8() + "\r\n[Budget]\r\nVolume=2048\r\n",
                         Tariff());
    fixture.form.show();
    QTRY_COMPARE(fixture.form.ServiceName()->currentText(), QStringLiteral("NET"));
    const QColor normal = fixture.form.CostInfo()->palette().color(QPalette::Text);
    QTest::mouseClick(fixture.form.StartButton(), Qt::LeftButton);
    // The counters started at 0, so 1500 + 200 = 1700 bytes belong to the session. That is above
    // 80 % of 2048, which is 1638.4, and 1700 / 1024 is shown as 1.7 KiB.
    sysfs.SetByteCounters(QStringLiteral("ppp0"), "1500", "200", "7");
    fixture.clock.Advance(500);
    fixture.form.Timer1Timer();
    QVERIFY(fixture.form.CostInfo()->palette().color(QPalette::Text) != normal);
    QCOMPARE(fixture.notifier.notes.size(), 1);
    QVERIFY2(fixture.notifier.notes.first().contains(u"1.7 KiB of 2.0 KiB"),
             qPrintable(fixture.notifier.notes.first()));
    // 1900 + 200 = 2100 bytes, past the cap of 2048.
    sysfs.SetByteCounters(QStringLiteral("ppp0"), "1900", "200", "7");
    fixture.clock.Advance(500);
    fixture.form.Timer1Timer();
    QCOMPARE(fixture.notifier.notes.size(), 2);
    // One more tick over the cap must not repeat the note.
    fixture.clock.Advance(500);
    fixture.form.Timer1Timer();
    QCOMPARE(fixture.notifier.notes.size(), 2);
}

void TestTimerForm::trayFollowsTheSession() {
    // While nothing is timed the text leaves out the service id, although NET is passed in, and
    // keeps the total of the month.
    QCOMPARE(SessionTrayToolTip(false, QStringLiteral("NET"), QString(), QString(),
                                QStringLiteral("12.40")),
             QStringLiteral("Brevolant\nNot timing\nThis month: 12.40"));
    // The dialler's ppp0 is counted beside the modem's carrier.
    FakeSysfs sysfs;
    sysfs.SetInterface(QStringLiteral("ppp0"), "0x1091", "unknown");
    sysfs.SetByteCounters(QStringLiteral("ppp0"), "1000", "500", "7");
    TimerFixture fixture(
        PortTwo + "VolumeInterface=ppp0\r\nSysfsFolder=" + sysfs.Folder().toUtf8() + "\r\n",
        Tariff());
    fixture.form.show();
    QTRY_COMPARE(fixture.form.ServiceName()->currentText(), QStringLiteral("NET"));
    int timerShown = 0;
    int standardShown = 0;
    // The links refer to the fixture and the two counters, which are declared before the tray and
    // so outlive it.
    const std::unique_ptr<SessionTray> tray = TrayOverTimer(
        fixture.form,
        SessionTrayLinks{.running = [&] { return fixture.core->Parts().session.Running(); },
                         .monthTotal = [] { return qint64{1240}; },
                         .showTimerWindow = [&] { ++timerShown; },
                         .showStandardWindow =
                             [&] {
                                 ++standardShown;
                             }});
    QVERIFY(tray->StartAction()->isEnabled());
    QVERIFY(!tray->StopAction()->isEnabled());
    tray->StartAction()->trigger();
    QVERIFY(fixture.core->Parts().session.Running());
    // Only the growth since the start counts: 3048 - 1000 = 2048 bytes received and 1524 - 500 =
    // 1024 bytes sent, shown as 2.0 and 1.0 KiB.
    sysfs.SetByteCounters(QStringLiteral("ppp0"), "3048", "1524", "7");
    fixture.clock.Advance(90'000);
    fixture.form.Timer1Timer();
    // The month's line adds the running session to the stored total: 1240 hundredths are 12.40,
    // and 0.15 more make 12.55.
    QCOMPARE(tray->Icon().toolTip(),
             QStringLiteral("Brevolant\nNET online: 00:01:30, $00.15\nReceived 2.0 KiB, sent "
                            "1.0 KiB\nThis month: 12.55"));
    QVERIFY(!tray->StartAction()->isEnabled());
    tray->StopAction()->trigger();
    QVERIFY(!fixture.core->Parts().session.Running());
    QCOMPARE(fixture.LogLines().size(), 1);
    // Starting and stopping from the tray must bring up neither window.
    QCOMPARE(timerShown + standardShown, 0);
}

void TestTimerForm::budgetColoursReadOnEitherPalette_data() {
    QTest::addColumn<QColor>("base");
    QTest::newRow("light") << QColor(Qt::white);
    QTest::newRow("dark") << QColor(0x20, 0x20, 0x24);
}

// Amber and red keep a contrast to the field's background of at least 3 to 1, whichever
// palette the desktop gives.
void TestTimerForm::budgetColoursReadOnEitherPalette() {
    QFETCH(QColor, base);
    // The palette belongs to the whole application, so the old one is kept and put back at the
    // end. The new one is set before the field is made, so that the field starts with its colours.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, base);
    QApplication::setPalette(palette);
    InfoField field(nullptr);
    // Relative luminance as WCAG defines it: each channel is made linear and then weighted, which
    // gives 0 for black and 1 for white.
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    for (const BudgetLevel level : {BudgetLevel::Near, BudgetLevel::Over}) {
        ShowBudgetLevel(field, level);
        const double text = luminance(field.palette().color(QPalette::Text));
        const double background = luminance(base);
        // The lighter of the two goes on top, so the ratio is at least 1 on either palette. Black
        // on white gives 1.05 / 0.05 = 21, the highest possible.
        const double contrast =
            (std::max(text, background) + 0.05) / (std::min(text, background) + 0.05);
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
    }
    // Back within the budget, the field has to return to the palette's own text colour instead of
    // keeping the red set last.
    ShowBudgetLevel(field, BudgetLevel::Within);
    QCOMPARE(field.palette().color(QPalette::Text), palette.color(QPalette::Text));
    QApplication::setPalette(saved);
}

// The generated main() runs the slots above under a QApplication; the moc output included below
// holds the meta-object through which Qt Test finds them.
QTEST_MAIN(TestTimerForm)
#include "test_timerform.moc"
