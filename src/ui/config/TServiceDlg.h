#pragma once

#include "ui/config/ServiceDlgControls.h"

#include <QDialog>
#include <QString>

class Clock;
class HelpSystem;
class PrintSeam;
class QPrinter;
class RecordList;
class UserPrompts;

// "Service Management": creates, changes and deletes the tariffs of ServiceDefs one record at a
// time and rewrites the services file after every Apply and Delete; the dialog then resets and
// stays open for the next record. Listing prints every stored tariff.
class TServiceDlg : public QDialog {
    Q_OBJECT

public:
    // The printer is the one of the main window's print dialog, shared with the usage report.
    TServiceDlg(RecordList& serviceDefs, QString servicesPath, UserPrompts& prompts,
                HelpSystem& help, QPrinter& printer, PrintSeam& printing, Clock& clock,
                QWidget* parent = nullptr);

    ServiceDlgControls& Controls() { return controls_; }

    // The reset at every showing, and the last step of Apply and Delete.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The user typed in ServiceName (entry -1) or selected entry of its list.
    void ServiceNameChange(int entry);
    void TabbedNotebook1Change(int page);
    void OKBtnClick();
    void DeleteButtonClick();
    void HelpBtnClick();
    void ReportBtnClick();

    RecordList& serviceDefs_;
    QString servicesPath_;
    UserPrompts& prompts_;
    HelpSystem& help_;
    QPrinter& printer_;
    PrintSeam& printing_;
    Clock& clock_;
    ServiceDlgControls controls_;
};
