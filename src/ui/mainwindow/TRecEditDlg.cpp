/*
 * Fills the fields from one log line, or leaves them blank for a new record, and turns them back
 * into a line when OK is pressed. Each showing runs FormShow first, which also drops what an
 * earlier showing remembered. StoreRecord then checks the fields, costs the record, inserts it,
 * recosts and saves, in that order. OK closes the dialog only at the end of that path, so a failed
 * check or a thrown error leaves it open with the input in place. Between tries, recordIndex_,
 * placedIndex_ and placedLine_ are the shared state from which ReplaceIndex picks the line to
 * replace.
 */
#include "ui/mainwindow/TRecEditDlg.h"

#include "log/LogStore.h"
#include "platform/HelpSystem.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"
#include "timing/GuardedCall.h"
#include "ui/common/FormFonts.h"
#include "ui/common/MaskEdit.h"
#include "ui/common/WindowGeometry.h"
#include "ui/help/HelpKey.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

namespace {

// Reads the buddy's position at once, so the field must have its geometry before its label is
// made. The label goes 18 pixels higher at the same left edge: a field at y 30 gets its label at y
// 12.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->move(buddy->x(), buddy->y() - 18);
    return label;
}

QPushButton* Button(const QString& text, QStyle::StandardPixmap icon, const QString& name,
                    QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TRecEditDlg::TRecEditDlg(LogStore& store, TariffEngine& engine, UserPrompts& prompts,
                         HelpSystem& help, QWidget* parent)
    : QDialog(parent)
    , store_(store)
    , engine_(engine)
    , prompts_(prompts)
    , help_(help) {
    setObjectName(QStringLiteral("RecEditDlg"));
    setFont(DialogFont());
    setFixedSize(464, 174);
    const DateFormat& format = DateFormat::Current();
    const MaskSeparators separators{format.dateSeparator, format.timeSeparator};

    serviceList_ = new QComboBox(this);
    serviceList_->setObjectName(QStringLiteral("ServiceList"));
    serviceList_->setEditable(false);
    serviceList_->setGeometry(12, 30, 97, 24);
    dateEdit_ = new MaskEdit(QStringLiteral("00/00/00;1;_"), separators, this);
    dateEdit_->setObjectName(QStringLiteral("DateEdit"));
    dateEdit_->setGeometry(121, 30, 84, 24);
    timeEdit_ = new MaskEdit(QStringLiteral("00:00;1;_"), separators, this);
    timeEdit_->setObjectName(QStringLiteral("TimeEdit"));
    timeEdit_->setGeometry(217, 30, 60, 24);
    // The log holds durations of up to three hour digits; the third fills when typed.
    durationEdit_ = new MaskEdit(QStringLiteral("900:00:00;1;_"), separators, this);
    durationEdit_->setObjectName(QStringLiteral("DurationEdit"));
    durationEdit_->setGeometry(289, 30, 96, 24);
    data_ = new QLineEdit(this);
    data_->setObjectName(QStringLiteral("Data"));
    data_->setMaxLength(128);
    data_->setGeometry(12, 82, 440, 24);

    Label(QStringLiteral("&Service"), serviceList_, this);
    Label(QStringLiteral("D&ate"), dateEdit_, this);
    Label(QStringLiteral("&Time"), timeEdit_, this);
    Label(QStringLiteral("D&uration"), durationEdit_, this);
    Label(QStringLiteral("Da&ta"), data_, this);

    okBtn_ = Button(QStringLiteral("OK"), QStyle::SP_DialogOkButton, QStringLiteral("OKBtn"), this);
    okBtn_->setDefault(true);
    okBtn_->setGeometry(196, 134, 80, 28);
    QPushButton* cancelBtn = Button(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton,
                                    QStringLiteral("CancelBtn"), this);
    cancelBtn->setGeometry(284, 134, 80, 28);
    QPushButton* helpBtn = Button(QStringLiteral("&Help"), QStyle::SP_DialogHelpButton,
                                  QStringLiteral("HelpBtn"), this);
    helpBtn->setGeometry(372, 134, 80, 28);

    connect(okBtn_, &QPushButton::clicked, this, &TRecEditDlg::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this,
            [this] { help_.ShowContext(HelpContext::RecordEdit); });
    InstallHelpKey(this, help_, HelpContext::RecordEdit);
}

// The fields are filled before the base class handles the event, so the dialog does not appear
// with the input of its previous showing.
void TRecEditDlg::showEvent(QShowEvent* event) {
    GuardedCall(prompts_, [this] { FormShow(); });
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    serviceList_->setFocus();
}

void TRecEditDlg::FormShow() {
    // A line remembered from an earlier showing must not survive into this one: ReplaceIndex
    // prefers it to recordIndex_, and OK would then replace that older record.
    placedIndex_ = -1;
    placedLine_.clear();
    serviceList_->clear();
    dateEdit_->SetMaskedText({});
    timeEdit_->SetMaskedText({});
    durationEdit_->SetMaskedText({});
    data_->clear();
    for (const LineView service : engine_.ServiceDefs().Lines()) {
        const QString id = TabField(service, ServiceField::Id);
        // Several definition lines may carry the same id; the list offers it once, at its first
        // place. Ids that differ only in case stay separate entries.
        if (serviceList_->findText(id, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            serviceList_->addItem(id);
        }
    }
    // Adding an item to an empty combo box makes it current. Without this a new record would start
    // with the first service chosen, and the check for an empty id in StoreRecord would not catch
    // a forgotten choice.
    serviceList_->setCurrentIndex(-1);
    if (recordIndex_ < 0) {
        return;
    }
    const QString line = store_.Lines().Get(recordIndex_);
    dateEdit_->SetMaskedText(TabField(line, LogField::Date));
    timeEdit_->SetMaskedText(TabField(line, LogField::Time));
    durationEdit_->SetMaskedText(TabField(line, LogField::Duration));
    data_->setText(TabField(line, LogField::Data));
    // An id that the service definitions no longer list gives -1, which leaves the box empty, so
    // OK is refused until the user picks a service.
    serviceList_->setCurrentIndex(serviceList_->findText(
        TabField(line, LogField::Id), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TRecEditDlg::OKBtnClick() {
    GuardedCall(prompts_, [this] { StoreRecord(); });
}

// The line that the next insert replaces: the one asked for by SetRecordIndex until an OK has
// placed a record, and the placed one from then on.
int TRecEditDlg::ReplaceIndex() const {
    if (placedIndex_ < 0) {
        return recordIndex_;
    }
    const RecordList& lines = store_.Lines();
    if (placedIndex_ < lines.Count() && lines.View(placedIndex_) == placedLine_) {
        return placedIndex_;
    }
    // A session logged while the dialog waited has moved the placed line.
    return lines.IndexOf(placedLine_);
}

void TRecEditDlg::StoreRecord() {
    // The first incomplete field ends the attempt before anything is costed or stored.
    for (MaskEdit* edit : {dateEdit_, timeEdit_, durationEdit_}) {
        if (!edit->CheckComplete()) {
            return;
        }
    }
    const QString id = serviceList_->currentText();
    if (id.isEmpty()) {
        prompts_.Error(QStringLiteral("Invalid Service Name"));
        return;
    }
    const QString date = dateEdit_->TextToStore();
    const QString time = timeEdit_->TextToStore();
    const QString duration = TypedDuration(durationEdit_->TextToStore());
    // The same moment selects the tariff line and costs the record, so the service name and the
    // costs in the stored line belong together.
    const QString when = date + u' ' + time;
    const int service = engine_.FindValidService(id, when);
    const QString serviceName =
        TabField(engine_.ServiceDefs().View(service), ServiceField::ServiceName);
    const QString costs = engine_.RecordCosts(service, duration, when);
    const QString line = LogRecordLine({.date = date,
                                        .time = time,
                                        .serviceName = serviceName,
                                        .duration = duration,
                                        .costs = costs,
                                        .data = AsField(data_->text()),
                                        .id = id});

    // The store returns where the line ended up, which can differ from the index passed in when
    // the date or time was changed.
    const int position = store_.InsertLogRecord(ReplaceIndex(), line);
    // From here on the record stands in LogLines, whatever the recost and the save do.
    const auto remember = qScopeGuard([this, position] {
        placedIndex_ = position;
        placedLine_ = store_.Lines().Get(position);
    });
    // A record moved to a later moment is recosted from its old place on.
    try {
        store_.RecostChanges();
        store_.SaveLog();
    } catch (const BrevolantError&) {
        emit PlacedButNotSaved();
        // Passing the error on skips accept(), which keeps the dialog open, and hands the error to
        // the GuardedCall in OKBtnClick.
        throw;
    }
    accept();
}
