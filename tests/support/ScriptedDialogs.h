#pragma once

#include "ui/common/FileDialogs.h"
#include "ui/common/PrintSeam.h"

#include <QList>
#include <QString>

// A file dialog told beforehand what the user will answer: the next file name (empty: Cancel).
// It keeps every request it was shown.
class ScriptedFileDialogs final : public FileDialogs {
public:
    void SetNextFileName(const QString& path) { next_ = path; }
    QString ChooseOpenFile(const FileDialogRequest& request) override;
    QString ChooseSaveFile(const FileDialogRequest& request) override;

    struct Shown {
        bool save = false;
        FileDialogRequest request;
    };
    QList<Shown> shown;

private:
    QString Answer(bool save, const FileDialogRequest& request);
    QString next_;
};

// The print and printer set-up dialogs told beforehand whether the user confirms. A confirmed
// print dialog points the printer at a PDF file when one is named, so a test can look at pages.
class ScriptedPrintSeam final : public PrintSeam {
public:
    void SetNextAnswer(bool confirm) { answer_ = confirm; }
    void SetPdfFile(const QString& path) { pdfFile_ = path; }
    bool ChoosePrinter(QPrinter& printer) override;
    bool SetUpPrinter(QPrinter& printer) override;

    int printDialogs = 0;
    int setupDialogs = 0;
    // The printer of the last print dialog.
    QPrinter* lastPrinter = nullptr;

private:
    bool answer_ = true;
    QString pdfFile_;
};
