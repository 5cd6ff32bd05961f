#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <map>

// The letter that Alt reaches a caption by: the one after its single "&" ("&&" is an ampersand
// shown), upper case; none without one.
inline QChar AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (caption.at(i + 1) != u'&') {
                return caption.at(i + 1).toUpper();
            }
            ++i;
        }
    }
    return {};
}

// The captions of what the window shows now (its buttons, labels and tabs) whose access key an
// earlier caption already has, each as "first / second".
inline QStringList AccessKeyClashes(const QWidget& window) {
    QStringList captions;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            captions << button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            captions << label->text();
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                captions << tabs->tabText(tab);
            }
        }
    }
    std::map<QChar, QString> owners;
    QStringList clashes;
    for (const QString& caption : captions) {
        const QChar key = AccessKey(caption);
        if (key.isNull()) {
            continue;
        }
        const auto [owner, first] = owners.emplace(key, caption);
        if (!first) {
            clashes << owner->second + QStringLiteral(" / ") + caption;
        }
    }
    return clashes;
}

// The labels shown with an access key that leads nowhere.
inline QStringList LabelsWithoutBuddy(const QWidget& window) {
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && !AccessKey(label->text()).isNull() &&
            label->buddy() == nullptr) {
            labels << label->text();
        }
    }
    return labels;
}

// The shown buttons and labels without an access key.
inline QStringList CaptionsWithoutAccessKey(const QWidget& window, const QStringList& plainTexts) {
    QStringList captions;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        QString caption;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            caption = button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            caption = label->text();
        }
        if (widget->isVisibleTo(&window) && !caption.isEmpty() && AccessKey(caption).isNull() &&
            !plainTexts.contains(caption)) {
            captions << caption;
        }
    }
    return captions;
}
