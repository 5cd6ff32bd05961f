#pragma once

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>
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

// A style that sets the text of line edits as far into their frame as some desktop themes do.
class DeepFieldStyle final : public QProxyStyle {
public:
    DeepFieldStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        return element == SE_LineEditContents ? rect.adjusted(8, 0, -8, 0) : rect;
    }
};

// The application's style for as long as it lives: the named one, or DeepFieldStyle for an
// empty name.
class StyleInUse {
public:
    explicit StyleInUse(const QString& style)
        : before_(QApplication::style()->name()) {
        QApplication::setStyle(style.isEmpty() ? new DeepFieldStyle : QStyleFactory::create(style));
    }
    ~StyleInUse() { QApplication::setStyle(before_); }
    StyleInUse(const StyleInUse&) = delete;
    StyleInUse& operator=(const StyleInUse&) = delete;

private:
    QString before_;
};

// A "style" column with a row for each style installed here and one for DeepFieldStyle.
inline void AddStyleRows() {
    QTest::addColumn<QString>("style");
    for (const QString& style : QStyleFactory::keys()) {
        QTest::newRow(qPrintable(style)) << style;
    }
    QTest::newRow("deep field margins") << QString();
}

// Whether the field shows its text from the first character, as a much wider field of the same
// window, font and style does: a text wider than its field is scrolled to its end.
inline bool ShowsWholeText(QLineEdit& field) {
    QLineEdit wide(field.text(), field.window());
    wide.setReadOnly(field.isReadOnly());
    wide.setEnabled(field.isEnabled());
    wide.setFont(field.font());
    wide.setPalette(field.palette());
    wide.resize(field.width() + 200, field.height());
    // A shown field takes the colours of its window's state, active or not.
    wide.setVisible(field.isVisible());
    const int half = field.width() / 2;
    const auto left = [half](QLineEdit& edit) {
        return edit.grab()
            .toImage()
            .copy(0, 0, half, edit.height())
            .convertToFormat(QImage::Format_RGB32);
    };
    return left(field) == left(wide);
}
