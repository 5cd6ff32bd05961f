/*
 * Plays the user of the file and printer dialogs: the answers are set beforehand, and each request
 * is noted before it is answered.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>

QString ScriptedFileDialogs::ChooseOpenFile(const FileDialogRequest& request) {
    return Answer(false, request);
}

QString ScriptedFileDialogs::ChooseSaveFile(const FileDialogRequest& request) {
    return Answer(true, request);
}

QString ScriptedFileDialogs::Answer(bool save, const FileDialogRequest& request) {
    shown.append({save, request});
    // A file name serves one dialog; the next one is cancelled unless a new name is set.
    return std::exchange(next_, QString());
}

bool ScriptedPrintSeam::ChoosePrinter(QPrinter& printer) {
    ++printDialogs;
    // Only the address is kept, so it is good no longer than the caller's printer.
    lastPrinter = &printer;
    if (answer_ && !pdfFile_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile_);
    }
    return answer_;
}

bool ScriptedPrintSeam::SetUpPrinter(QPrinter&) {
    ++setupDialogs;
    return answer_;
}
