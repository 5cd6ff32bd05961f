/*
 * Edits a list of application definitions, each one line of id, command and start mode parted by
 * tabs. Each show refills the id box from the list; choosing an id loads its line, while typing
 * one clears the command and resets the start mode. OK and Delete change the list, save it and
 * close the dialog; input they refuse brings an error and leaves it open. Browse only fills in the
 * command, which is not stored until OK.
 */
#include "ui/config/TAppDef.h"

#include "platform/HelpSystem.h"
#include "platform/UserPrompts.h"
#include "records/KeyedLines.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/ServiceChecks.h"
#include "tariff/TextConversions.h"
#include "timing/GuardedCall.h"
#include "timing/LaunchCommand.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/FormFonts.h"
#include "ui/common/WindowGeometry.h"
#include "ui/help/HelpKey.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int ClientWidth = 416;
constexpr int ClientHeight = 169;
constexpr int RowHeight = 24;

// These values are the radio button ids and also the number saved in a line's third field, so
// renumbering them would change what saved definitions mean.
enum StartMode { Normal = 0, Maximized = 1, Minimized = 2 };

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    label->move(x, y + (RowHeight - label->height()) / 2);
    return label;
}

} // namespace

TAppDef::TAppDef(RecordList& appDefs, QString appsPath, UserPrompts& prompts, HelpSystem& help,
                 FileDialogs& files, QWidget* parent)
    : QDialog(parent)
    , appDefs_(appDefs)
    , appsPath_(std::move(appsPath))
    , prompts_(prompts)
    , help_(help)
    , files_(files) {
    setWindowTitle(QStringLiteral("Define Applications"));
    // Set before the controls are made: they inherit the font, and the labels and radio buttons
    // take their size from it.
    setFont(DialogFont());
    SetUpControls();
    setFixedSize(ClientWidth, ClientHeight);
    InstallHelpKey(this, help_, HelpContext::ApplicationDefinitions);

    // textEdited and activated come only from the user's own typing and choosing, so FormShow can
    // refill the box without setting off AppidChange. Typing passes -1 even when the text equals a
    // listed id.
    connect(appid_->lineEdit(), &QLineEdit::textEdited, this,
            [this] { GuardedCall(prompts_, [this] { AppidChange(-1); }); });
    connect(appid_, &QComboBox::activated, this,
            [this](int entry) { GuardedCall(prompts_, [this, entry] { AppidChange(entry); }); });
    connect(okBtn_, &QPushButton::clicked, this, Guarded(prompts_, [this] { OkButtonClick(); }));
    connect(deleteBtn_, &QPushButton::clicked, this,
            Guarded(prompts_, [this] { DeleteButtonClick(); }));
    connect(helpBtn_, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(browse_, &QPushButton::clicked, this, [this] { BrowseClick(); });
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TAppDef::SetUpControls() {
    QLabel* appidLabel = AddLabel(this, QStringLiteral("&App Id"), 16, 16);
    appid_ = new QComboBox(this);
    appidLabel->setBuddy(appid_);
    appid_->setObjectName(QStringLiteral("Appid"));
    appid_->setEditable(true);
    // The list mirrors AppDefs: typing neither adds to it, nor completes, nor selects from it.
    appid_->setInsertPolicy(QComboBox::NoInsert);
    appid_->setCompleter(nullptr);
    appid_->setGeometry(96, 16, 200, RowHeight);
    browse_ = new QPushButton(QStringLiteral("&Browse"), this);
    browse_->setObjectName(QStringLiteral("Browse"));
    browse_->setGeometry(308, 14, 92, 28);

    QLabel* commandLabel = AddLabel(this, QStringLiteral("Co&mmand"), 16, 52);
    command_ = new QLineEdit(this);
    commandLabel->setBuddy(command_);
    command_->setObjectName(QStringLiteral("Command"));
    command_->setMaxLength(MaxLineLength);
    command_->setGeometry(96, 52, 304, RowHeight);

    // Each start button has an access key of its own; the label above them needs none.
    AddLabel(this, QStringLiteral("Start"), 16, 88);
    startMode_ = new QButtonGroup(this);
    const struct {
        const char16_t* name;
        const char16_t* caption;
        int mode;
        int x;
    } buttons[] = {{u"Normal", u"&Normal", Normal, 96},
                   {u"Maximized", u"Ma&ximized", Maximized, 196},
                   {u"Minimized", u"M&inimized", Minimized, 306}};
    // The id given to addButton is the start mode itself; StartButton finds the button by it and
    // OkButtonClick saves it through checkedId().
    for (const auto& button : buttons) {
        auto* radio = new QRadioButton(QString::fromUtf16(button.caption), this);
        radio->setObjectName(QString::fromUtf16(button.name));
        radio->adjustSize();
        radio->move(button.x, 88 + (RowHeight - radio->height()) / 2);
        startMode_->addButton(radio, button.mode);
    }
    StartButton(Normal)->setChecked(true);

    const auto addBottomButton = [this](const QString& name, const QString& text, int slot) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        // Buttons 90 wide stand 98 apart: slot 3 runs from 16 + 3 * 98 = 310 to 400, which leaves
        // the left margin of 16 on the right too, in a width of 416.
        button->setGeometry(16 + slot * 98, 128, 90, 30);
        return button;
    };
    helpBtn_ = addBottomButton(QStringLiteral("HelpBtn"), QStringLiteral("&Help"), 0);
    deleteBtn_ = addBottomButton(QStringLiteral("DeleteButton"), QStringLiteral("&Delete"), 1);
    cancelBtn_ = addBottomButton(QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), 2);
    okBtn_ = addBottomButton(QStringLiteral("OkButton"), QStringLiteral("&OK"), 3);
    okBtn_->setDefault(true);
}

// Null for a mode that has no button. Calls with Normal can rely on a result; a mode read from a
// line has to be tested.
QRadioButton* TAppDef::StartButton(int startMode) const {
    return qobject_cast<QRadioButton*>(startMode_->button(startMode));
}

// Runs at each show, so a dialog opened again starts from the current list, with empty fields and
// the focus on the id.
void TAppDef::showEvent(QShowEvent* event) {
    CentreOnScreen(*this);
    FormShow();
    appid_->setFocus();
    QDialog::showEvent(event);
}

void TAppDef::FormShow() {
    appid_->clear();
    command_->clear();
    StartButton(Normal)->setChecked(true);
    // One item for each line, in the list's order: AppidChange uses the box's index as the index
    // into appDefs_, so sorting or skipping items here would load the wrong line.
    for (const LineView line : appDefs_.Lines()) {
        appid_->addItem(TabField(line, AppField::Appid));
    }
    // Filling the list selects its first entry; the reset shows no id.
    appid_->setCurrentIndex(-1);
    appid_->clearEditText();
}

// A negative entry stands for typed text, which starts a blank definition; otherwise entry is the
// index of the chosen line.
void TAppDef::AppidChange(int entry) {
    if (entry < 0) {
        command_->clear();
        StartButton(Normal)->setChecked(true);
        return;
    }
    const QString line = appDefs_.Get(entry);
    command_->setText(TabField(line, AppField::Command));
    // A stored mode without a button, such as 7, leaves the radio buttons as they were.
    if (QRadioButton* button =
            StartButton(static_cast<int>(WholeNumberValue(TabField(line, AppField::StartMode))))) {
        button->setChecked(true);
    }
}

void TAppDef::OkButtonClick() {
    const QString id = AsField(appid_->currentText());
    // Both texts are checked before anything is changed, so a refused input leaves the list and
    // the file as they were.
    if (!CheckText(id)) {
        prompts_.Error(QStringLiteral("Invalid Application Id"));
        return;
    }
    const QString command = AsField(command_->text());
    if (!CheckText(command)) {
        prompts_.Error(QStringLiteral("Invalid Command"));
        return;
    }
    // With id Editor, command edit and Maximized checked, the line is Editor, a tab, edit, a tab
    // and 1. The order must match the AppField positions that FormShow and AppidChange read.
    const QString line = id + u'\t' + command + u'\t' + QString::number(startMode_->checkedId());
    ReplaceKeyedLine(appDefs_, AppKey, id, line);
    // The same replacement is passed on for SaveLines to make in the list it hands over, so it
    // works on defs and not on appDefs_. It borrows id and line by reference and must not be kept
    // beyond this call. accept comes last: if saving throws, the dialog stays open.
    appDefs_.SaveLines(appsPath_,
                       [&](RecordList& defs) { ReplaceKeyedLine(defs, AppKey, id, line); });
    accept();
}

void TAppDef::DeleteButtonClick() {
    const QString id = appid_->currentText();
    if (id.isEmpty()) {
        prompts_.Error(QStringLiteral("Invalid Appid"));
        return;
    }
    // The id alone is the key, so the command and the start mode shown play no part. As with OK,
    // the change is made in the list here and again in the one SaveLines hands over.
    DeleteKeyedLine(appDefs_, AppKey, id);
    appDefs_.SaveLines(appsPath_, [&](RecordList& defs) { DeleteKeyedLine(defs, AppKey, id); });
    accept();
}

void TAppDef::HelpBtnClick() {
    help_.ShowContext(HelpContext::ApplicationDefinitions);
}

void TAppDef::BrowseClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Locate Application");
    request.filter = QStringLiteral("Programs (*)");
    request.selectedFile = browsedFile_;
    request.existingFile = true;
    request.programsOnly = true;
    const QString chosen = files_.ChooseOpenFile(request);
    // An empty name means no file was chosen; the command and the remembered file stay as they
    // are.
    if (chosen.isEmpty()) {
        return;
    }
    // Remembered before the command is tried, so after a refusal the next Browse still starts at
    // this file.
    browsedFile_ = chosen;
    const std::optional<QString> command = CommandForProgram(chosen);
    if (!command) {
        prompts_.Error(QStringLiteral("No command can start ") + chosen +
                       QStringLiteral(": its path holds a double quote and a blank, or a control "
                                      "character.\r\nRename the program or give it a link of "
                                      "a plain name, and choose that."));
        return;
    }
    command_->setText(*command);
}
