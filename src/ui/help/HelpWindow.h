#pragma once

#include "ui/help/HelpIndex.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

// The help window: a topic with links between topics, back and forward through the topics read,
// the contents by subject and the keyword index with its search field. One window serves the
// whole run; closing it only hides it.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    enum class Tab { Contents, Index };

    explicit HelpWindow(HelpIndex index, QWidget* parent = nullptr);

    // The topic file at the absolute path; a file that is missing shows a note instead.
    void ShowTopic(const QString& path);
    void ShowContentsPage();
    // The keyword index with keyword in its search field and the input focus there.
    void ShowKeywordIndex(const QString& keyword);
    void ShowHelpOnHelp();

    // The dialogs that open help are modal, and a modal dialog blocks input to every window
    // that is not its own. Made transient for the dialog, this window stays usable beside it.
    void StayUsableBeside(QWidget* modalDialog);

    // Where the focus goes back to when the window closes: the control that asked for help.
    void ReturnFocusTo(QWidget* control);

    const HelpIndex& Index() const { return index_; }
    QString CurrentTopicPath() const;
    QString CurrentTitle() const;
    Tab CurrentTab() const;

    QTextBrowser* Browser() const { return browser_; }
    QToolButton* BackButton() const { return backButton_; }
    QToolButton* ForwardButton() const { return forwardButton_; }
    QTreeWidget* ContentsTree() const { return contentsTree_; }
    QLineEdit* KeywordField() const { return keywordField_; }
    QTreeWidget* KeywordList() const { return keywordList_; }

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillContents();
    void FillKeywords();
    void FilterKeywords(const QString& text);
    void OpenItem(QTreeWidgetItem* item);
    void TopicShown(const QUrl& source);
    void ShowNote(const QString& text);

    HelpIndex index_;
    QTextBrowser* browser_;
    QToolButton* backButton_;
    QToolButton* forwardButton_;
    QTabWidget* tabs_;
    QTreeWidget* contentsTree_;
    QLineEdit* keywordField_;
    QTreeWidget* keywordList_;
    QPointer<QWidget> returnFocus_;
};
