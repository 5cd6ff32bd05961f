#include "ui/timerbar/TTimerForm.h"

#include "platform/HelpSystem.h"
#include "platform/UserPrompts.h"
#include "tariff/DateFormat.h"
#include "timing/GuardedCall.h"
#include "timing/ProgramCore.h"
#include "ui/common/FormFonts.h"
#include "ui/common/ProgramTitle.h"
#include "ui/help/HelpKey.h"
#include "ui/timerbar/BudgetColours.h"
#include "ui/timerbar/Dragger.h"
#include "ui/timerbar/InfoField.h"
#include "ui/timerbar/ServiceList.h"
#include "ui/timerbar/TExtraData.h"
#include "ui/timerbar/TModemDlg.h"
#include "ui/timerbar/TimerGlyph.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QtDebug>
#include <algorithm>

namespace {

constexpr int BarHeight = 24;
constexpr int ServiceLeft = 96;
constexpr int ServiceWidth = 65;
constexpr int DraggerWidth = 24;
constexpr int TimeWidth = 73;
constexpr int CostGap = 7;
constexpr int CostWidth = 57;
constexpr int ButtonWidth = 25;
constexpr int TickMs = 500;

} // namespace

TTimerForm::TTimerForm(ProgramCore& core, TimerWindowPeers peers, UserPrompts& prompts,
                       HelpSystem& help, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , prompts_(prompts)
    , help_(help)
    , core_(core)
    , peers_(std::move(peers))
    , timer1_(new QTimer(this)) {
    setObjectName(QStringLiteral("TimerForm"));
    setWindowTitle(ProgramTitle());
    setFont(DialogFont());
    // The bar is seldom the active window; its buttons explain themselves all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    startButton_ = MakeButton(0, QStringLiteral("Start Timing"), TimerGlyph::Start);
    stopButton_ = MakeButton(24, QStringLiteral("Stop Timing"), TimerGlyph::Stop);
    stopButton_->setEnabled(false);
    QToolButton* exitButton =
        MakeButton(48, QStringLiteral("Switch to Standard Mode"), TimerGlyph::StandardMode);
    QToolButton* exitProg = MakeButton(72, QStringLiteral("Exit Program"), TimerGlyph::Exit);

    serviceName_ = new ServiceList(this);
    serviceName_->setObjectName(QStringLiteral("ServiceName"));
    serviceName_->setGeometry(ServiceLeft, 0, ServiceWidth, BarHeight);
    serviceName_->setToolTip(QStringLiteral("Select required service here"));

    dragger_ = new Dragger(this);
    dragger_->setObjectName(QStringLiteral("Dragger"));
    dragger_->resize(DraggerWidth, BarHeight);
    dragger_->setToolTip(QStringLiteral("Grab here to move this window around"));

    auto makeInfo = [this](const QString& tooltip) {
        auto* info = new InfoField(this);
        info->setToolTip(tooltip);
        return info;
    };
    timeInfo_ = makeInfo(QStringLiteral("Elapsed time of current session"));
    timeInfo_->setObjectName(QStringLiteral("TimeInfo"));
    costInfo_ = makeInfo(QStringLiteral("Cost of current session"));
    costInfo_->setObjectName(QStringLiteral("CostInfo"));
    minimize_ = MakeButton(0, QStringLiteral("Minimize"), TimerGlyph::Minimize);
    ShowGlyphs();
    minimize_->setObjectName(QStringLiteral("MimimizeButton"));
    PlaceInfo(ServiceWidth, TimeWidth, CostWidth);

    connect(startButton_, &QToolButton::clicked, this,
            Guarded(prompts_, [this] { StartButtonClick(); }));
    connect(stopButton_, &QToolButton::clicked, this, Guarded(prompts_, [this] {
                if (Session().Running()) {
                    Session().CloseSession();
                }
            }));
    connect(exitButton, &QToolButton::clicked, this, [this] { ExitButtonClick(); });
    connect(exitProg, &QToolButton::clicked, this, Guarded(prompts_, [this] { ExitProgClick(); }));
    connect(minimize_, &QToolButton::clicked, this, [this] { MimimizeButtonClick(); });
    connect(serviceName_, &QComboBox::activated, this, Guarded(prompts_, [this] {
                Session().ServiceNameChange(serviceName_->currentText());
            }));
    InstallHelpKey(this, help_, HelpContext::GettingStarted);
    WatchScreens();
    timer1_->setInterval(TickMs);
    // Queued, so that the timer's own event is over when the tick runs: Qt fires no timer while
    // its last event is still being handled, so a box that the tick opens would stop the
    // sampling of the carrier until it closed. A tick still queued when the timer stops is
    // dropped.
    connect(
        timer1_, &QTimer::timeout, this,
        [this] {
            if (timer1_->isActive()) {
                Timer1Timer();
            }
        },
        Qt::QueuedConnection);
    core_.ShowOn(*this, *this);
}

TTimerForm::~TTimerForm() {
    core_.LeaveView();
}

QToolButton* TTimerForm::MakeButton(int x, const QString& tooltip, TimerGlyph glyph) {
    auto* button = new QToolButton(this);
    button->setGeometry(x, 0, ButtonWidth, BarHeight);
    button->setToolTip(tooltip);
    glyphs_.emplace_back(button, glyph);
    button->setAutoRaise(false);
    return button;
}

void TTimerForm::ShowGlyphs() {
    for (const auto& [button, glyph] : glyphs_) {
        button->setIcon(TimerGlyphIcon(glyph, palette()));
    }
}

// The designed widths hold the widest id, the time and the cost under most styles; a style that
// sets the text of a field deeper into its frame, or gives the list's arrow more room, widens
// the fields, and the bar with them.
void TTimerForm::LayOutInfo() {
    PlaceInfo(std::max(ServiceWidth, serviceName_->WidthShowingWhole(QStringLiteral("WWW"))),
              std::max(TimeWidth, timeInfo_->WidthShowingWhole(QStringLiteral("00:00:00"))),
              std::max(CostWidth, costInfo_->WidthShowingWhole(
                                      DateFormat::Current().currencySymbol + u"00.00")));
}

void TTimerForm::PlaceInfo(int serviceWidth, int timeWidth, int costWidth) {
    serviceName_->resize(serviceWidth, BarHeight);
    // The dragger overlaps the list's right border by a pixel.
    const int draggerLeft = ServiceLeft + serviceWidth - 1;
    dragger_->move(draggerLeft, 0);
    const int timeLeft = draggerLeft + DraggerWidth;
    timeInfo_->setGeometry(timeLeft, 0, timeWidth, BarHeight);
    const int costLeft = timeLeft + timeWidth + CostGap;
    costInfo_->setGeometry(costLeft, 0, costWidth, BarHeight);
    // The button overlaps the field's right border by a pixel, as the buttons overlap each other.
    const int minimizeLeft = costLeft + costWidth - 1;
    minimize_->move(minimizeLeft, 0);
    setFixedSize(minimizeLeft + ButtonWidth, BarHeight);
}

// The desktop may switch between a light and a dark scheme, or to another style, while the
// program runs.
void TTimerForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ShowGlyphs();
    } else if (event->type() == QEvent::StyleChange) {
        LayOutInfo();
    }
}

TModemDlg& TTimerForm::ModemDlg() {
    if (!modemDlg_) {
        modemDlg_ = std::make_unique<TModemDlg>(help_);
    }
    return *modemDlg_;
}

TExtraData& TTimerForm::ExtraDlg() {
    if (!extraDlg_) {
        extraDlg_ = std::make_unique<TExtraData>(help_);
    }
    return *extraDlg_;
}

TimerSession& TTimerForm::Session() const {
    return core_.Parts().session;
}

int TTimerForm::DefaultLeft() const {
    const QScreen* screen = QApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->geometry().width() : 1024;
    const int titleButton = style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
    return screenWidth - width() - 2 * titleButton;
}

void TTimerForm::FormCreate(const QStringList& parameters) {
    const Settings& settings = core_.Parts().settings;
    place_.PlaceAt(*this, QPoint(settings.TimeWindowLeft(DefaultLeft()), settings.TimeWindowTop()));
    core_.FormCreate(parameters);
}

// A position stored on a larger or a second screen, or a screen that shrank or went away, would
// leave the bar where it cannot be reached; once the larger screen is back, so is the bar.
QPoint TTimerForm::KeptPlace() const {
    return place_.Kept(*this).topLeft();
}

void TTimerForm::StayOnScreen() {
    place_.PlaceAt(*this, KeptPlace());
}

void TTimerForm::WatchScreens() {
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &TTimerForm::StayOnScreen);
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
    // Once the screen has gone, so that the bar is placed on one that remains.
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this] { QTimer::singleShot(0, this, &TTimerForm::StayOnScreen); });
}

void TTimerForm::StartTicking() {
    timer1_->start();
}

void TTimerForm::Timer1Timer() {
    Session().Tick();
}

void TTimerForm::setVisible(bool visible) {
    const bool firstShow = visible && !fittedToText_;
    QWidget::setVisible(visible);
    if (firstShow) {
        fittedToText_ = true;
        const int designedWidth = width();
        LayOutInfo();
        if (width() != designedWidth) {
            StayOnScreen();
        }
    }
}

void TTimerForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Deferred so that the first-run dialog opens over a window that is already on screen.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TTimerForm::FormShow() {
    if (core_.TakeFirstRun()) {
        ShowModemDialog();
        help_.ShowContext(HelpContext::GettingStarted);
    }
    GuardedCall(prompts_, [this] { core_.PrepareTimerWindow(); });
    raise();
}

void TTimerForm::ShowModemDialog() {
    TModemDlg& dialog = ModemDlg();
    const ModemSetup chosen = dialog.Execute(core_.CurrentModemSetup(), core_.Carrier().Problem());
    if (dialog.result() == QDialog::Accepted) {
        core_.ChooseModem(chosen);
    }
}

int TTimerForm::SelectedServiceItem() const {
    return serviceName_->Selected();
}

// A first start has no tariff yet: instead of the search for a tariff of no id, the user is told
// what is missing and where it is defined.
void TTimerForm::StartButtonClick() {
    if (core_.Parts().serviceDefs.Count() > 0) {
        Session().StartSession();
        return;
    }
    if (prompts_.Confirm(QStringLiteral("A tariff must be defined before a session can be "
                                        "timed.\r\nOpen Service Details now?")) &&
        peers_.showServiceDialog) {
        peers_.showServiceDialog();
        Session().FillServiceIds();
    }
}

void TTimerForm::ExitProgClick() {
    if (Session().ConfirmCloseWhileRunning()) {
        close();
    }
}

void TTimerForm::ExitButtonClick() {
    hide();
    peers_.showStandardWindow();
}

void TTimerForm::MimimizeButtonClick() {
    hide();
    peers_.showStandardMinimized();
}

// The last step of every end: whoever ends the program closes this window once, and the end of
// the run quits the program.
void TTimerForm::closeEvent(QCloseEvent* event) {
    emit RunEnding();
    timer1_->stop();
    const QPoint kept = KeptPlace();
    core_.FormDestroy(kept.y(), kept.x());
    event->accept();
    QApplication::quit();
}

void TTimerForm::SetTimeInfo(const QString& text) {
    timeInfo_->setText(text);
    emit InfoChanged();
}

void TTimerForm::SetCostInfo(const QString& text) {
    costInfo_->setText(text);
    if (text.isEmpty()) {
        runningCost_ = 0;
        runningVolume_.reset();
        ShowBudgetLevel(*costInfo_, BudgetLevel::Within);
    }
    emit InfoChanged();
}

// Told before the cost, whose change refreshes what shows it.
void TTimerForm::SessionVolumeChanged(const SessionVolume& volume) {
    runningVolume_ = volume;
}

void TTimerForm::SessionCostChanged(qint64 cost, qint64 seconds) {
    runningCost_ = cost;
    ShowBudgetLevel(*costInfo_,
                    peers_.budgetLevel
                        ? peers_.budgetLevel(serviceName_->SelectedText(), cost, seconds,
                                             runningVolume_ ? runningVolume_->Total() : 0)
                        : BudgetLevel::Within);
    emit InfoChanged();
}

void TTimerForm::SessionLogged(const QString& record) {
    emit RecordLogged(record);
}

void TTimerForm::SetStartEnabled(bool enabled) {
    startButton_->setEnabled(enabled);
    emit InfoChanged();
}

void TTimerForm::SetStopEnabled(bool enabled) {
    stopButton_->setEnabled(enabled);
    emit InfoChanged();
}

void TTimerForm::SetServiceIds(const QStringList& ids, int selected) {
    serviceName_->SetIds(ids, selected);
}

// The elapsed time field is empty while no session runs: it says there that the carrier is not
// read, its tooltip and the window's caption say why.
void TTimerForm::ShowCarrierProblem(const QString& problem) {
    // Told once, as the bar does, to the desktop's journal too.
    if (!problem.isEmpty()) {
        qWarning().noquote() << problem;
    }
    const QString elapsed = QStringLiteral("Elapsed time of current session");
    timeInfo_->setPlaceholderText(problem.isEmpty() ? QString() : QStringLiteral("No port"));
    timeInfo_->setToolTip(problem.isEmpty() ? elapsed : elapsed + u"\n" + problem);
    setWindowTitle(problem.isEmpty() ? ProgramTitle()
                                     : ProgramTitle() + QStringLiteral(" - No port"));
}

// Told beside a session that has started: a box that waited for an answer would hold the tick.
void TTimerForm::ShowCarrierNotice(const QString& notice) {
    auto* box =
        new QMessageBox(QMessageBox::Information, ProgramTitle(), notice, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void TTimerForm::SelectServiceId(int index) {
    serviceName_->Select(index);
}

void TTimerForm::UpdateCommandStates() {
    if (peers_.updateCommandStates) {
        peers_.updateCommandStates();
    }
}

bool TTimerForm::IsTimerVisible() const {
    return isVisible();
}

void TTimerForm::CloseTimerWindow() {
    close();
}

QString TTimerForm::AskAdditionalData() {
    return ExtraDlg().AskText();
}
