#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs the answer on the next modal dialog as soon as its own event loop runs it, so a test can
// drive a command that opens a dialog with exec(). The answer must close the dialog.
inline void AnswerNextModal(std::function<void(QWidget*)> answer, int attempts = 200) {
    QTimer::singleShot(5, [answer = std::move(answer), attempts]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
        } else if (attempts > 0) {
            AnswerNextModal(std::move(answer), attempts - 1);
        }
    });
}
