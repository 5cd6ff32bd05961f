#include "ui/common/PrintSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

bool QtPrintSeam::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    // The dialog's own file name field, which it fills with a name in the home folder when the
    // printer has printed to no file yet; the name the user chose stays.
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    const QString folder = fileFolder_ ? fileFolder_() : QString();
    if (fileName != nullptr && printer.outputFileName().isEmpty() && !folder.isEmpty()) {
        // Off the X11 platform the field holds a folder alone, and so it does here.
        fileName->setText(QDir(folder).absolutePath() + u'/' +
                          QFileInfo(fileName->text()).fileName());
    }
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintSeam::SetUpPrinter(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}
