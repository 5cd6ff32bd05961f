/*
 * Runs Qt's modal printer dialogs and reports whether the user accepted.
 */
#include "ui/common/PrintSeam.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

bool QtPrintSeam::ChoosePrinter(QPrinter& printer) {
    // Accepting writes the choices into the caller's printer.
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintSeam::SetUpPrinter(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}
