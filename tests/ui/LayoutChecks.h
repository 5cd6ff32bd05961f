#pragma once

#include <QTest>
#include <QWidget>

// Every direct child of the parent lies inside it and overlaps none of its siblings: a fixed
// layout whose captions still fit.
inline void VerifyChildrenLaidOut(const QWidget* parent) {
    const QList<QWidget*> controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* a : controls) {
        QVERIFY2(parent->rect().contains(a->geometry()),
                 qPrintable(a->objectName() + QStringLiteral(" sticks out")));
        for (const QWidget* b : controls) {
            QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                     qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
        }
    }
}
