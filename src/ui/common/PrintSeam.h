#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The print and printer set-up dialogs. Tests put a double in their place that is told the next
// answer and may point the printer at a PDF file, so that no test waits on a modal dialog.
class PrintSeam {
public:
    virtual ~PrintSeam() = default;
    // The print dialog over the printer; true when the user confirms printing.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
    // The printer set-up (page) dialog; true when the user confirms it.
    virtual bool SetUpPrinter(QPrinter& printer) = 0;
};

// The desktop's print and page set-up dialogs, modal over the parent window.
class QtPrintSeam final : public PrintSeam {
public:
    explicit QtPrintSeam(QWidget* parent)
        : parent_(parent) {}
    bool ChoosePrinter(QPrinter& printer) override;
    bool SetUpPrinter(QPrinter& printer) override;
    // The folder a print to file goes to until the user names a file: the folder of the data
    // printed rather than the home folder.
    void SetFileFolder(std::function<QString()> folder) { fileFolder_ = std::move(folder); }

private:
    QWidget* parent_;
    std::function<QString()> fileFolder_;
};
