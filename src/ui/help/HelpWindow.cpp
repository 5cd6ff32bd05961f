/*
 * Shows help pages in a browser beside a contents tree and a keyword list. The constructor fills
 * both trees from the index, and their items carry topic paths under PathRole. OpenItem passes
 * such a path to ShowTopic, which sets the browser's source; the browser's sourceChanged signal
 * then runs TopicShown, so the title and the contents selection also follow links, Back and
 * Forward. ReturnFocusTo notes a control before the window takes over, and hideEvent gives it the
 * focus back.
 */
#include "ui/help/HelpWindow.h"

#include "ui/common/CloseKey.h"
#include "ui/common/WindowGeometry.h"
#include "ui/help/HelpStyleSheet.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Holds the path of an item's topic. Section headings and keywords with several topics have none.
constexpr int PathRole = Qt::UserRole;
const QString WindowTitle = QStringLiteral("Brevolant Help");

QToolButton* NavigationButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text,
                              QKeySequence::StandardKey key) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setShortcut(QKeySequence(key));
    button->setAutoRaise(true);
    // There is no history yet; the browser's backwardAvailable and forwardAvailable signals switch
    // the buttons from here on.
    button->setEnabled(false);
    return button;
}

QTreeWidget* TopicTree(QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    return tree;
}

// Gives a plain absolute path to compare with those in the trees. toLocalFile drops the fragment,
// so a link to page.html#part still matches page.html.
QString TopicPathOf(const QUrl& source) {
    return QFileInfo(source.toLocalFile()).absoluteFilePath();
}

} // namespace

HelpWindow::HelpWindow(HelpIndex index, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , index_(std::move(index))
    , browser_(new QTextBrowser(this))
    , backButton_(
          NavigationButton(this, QStyle::SP_ArrowBack, QStringLiteral("Back"), QKeySequence::Back))
    , forwardButton_(NavigationButton(this, QStyle::SP_ArrowForward, QStringLiteral("Forward"),
                                      QKeySequence::Forward))
    , tabs_(new QTabWidget(this))
    , contentsTree_(TopicTree(this))
    , keywordField_(new QLineEdit(this))
    , keywordList_(TopicTree(this)) {
    setWindowTitle(WindowTitle);
    resize(FitOnScreen(*this, QSize(960, 640)));

    browser_->setOpenExternalLinks(true);
    // A default style sheet applies only to HTML set after it, so it has to be in place before the
    // first page.
    browser_->document()->setDefaultStyleSheet(HelpStyleSheet(index_.StyleSheet(), palette()));
    browser_->setSearchPaths({index_.Folder()});

    auto* indexPage = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    keywordField_->setPlaceholderText(QStringLiteral("Type a word to look for"));
    keywordField_->setClearButtonEnabled(true);
    indexLayout->addWidget(keywordField_);
    indexLayout->addWidget(keywordList_);
    tabs_->addTab(contentsTree_, QStringLiteral("&Contents"));
    tabs_->addTab(indexPage, QStringLiteral("&Index"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // The two widths add up to the 960 asked for above; the stretch factor gives extra width to
    // the page.
    splitter->setSizes({330, 630});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    connect(backButton_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::TopicShown);
    // Clicks serve the mouse and activation serves the Enter key.
    connect(contentsTree_, &QTreeWidget::itemClicked, this, &HelpWindow::OpenItem);
    connect(contentsTree_, &QTreeWidget::itemActivated, this, &HelpWindow::OpenItem);
    connect(keywordList_, &QTreeWidget::itemClicked, this, &HelpWindow::OpenItem);
    connect(keywordList_, &QTreeWidget::itemActivated, this, &HelpWindow::OpenItem);
    connect(keywordField_, &QLineEdit::textChanged, this, &HelpWindow::FilterKeywords);
    // Enter opens the item that FilterKeywords made current. With no match there is no current
    // item, and OpenItem ignores the null.
    connect(keywordField_, &QLineEdit::returnPressed, this,
            [this] { OpenItem(keywordList_->currentItem()); });

    // Help is read beside the window that asked for it: Escape, like Ctrl+W, puts it away.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    InstallCloseKey(this);

    FillContents();
    FillKeywords();
    if (!index_.Problem().isEmpty()) {
        ShowNote(index_.Problem());
    }
}

void HelpWindow::FillContents() {
    QTreeWidgetItem* section = nullptr;
    for (const HelpTopic& topic : index_.Topics()) {
        // A heading starts whenever the section differs from that of the topic before. Topics of a
        // section must therefore stand together: sections A, A, B, A would give three headings.
        if (section == nullptr || section->text(0) != topic.section) {
            section = new QTreeWidgetItem(contentsTree_, {topic.section});
            // Enabled but not selectable: a heading is never the selected topic, yet a click on it
            // reaches OpenItem.
            section->setFlags(Qt::ItemIsEnabled);
            section->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(section, {topic.title});
        item->setData(0, PathRole, index_.PathOf(topic));
        item->setToolTip(0, topic.title);
    }
}

void HelpWindow::FillKeywords() {
    for (const HelpKeyword& keyword : index_.Keywords()) {
        auto* item = new QTreeWidgetItem(keywordList_, {keyword.text});
        // A keyword with one topic opens it directly. One with several gets a child for each and
        // no path of its own, which OpenItem relies on.
        if (keyword.topics.size() == 1) {
            item->setData(0, PathRole, index_.PathOf(*keyword.topics.front()));
            continue;
        }
        for (const HelpTopic* topic : keyword.topics) {
            auto* child = new QTreeWidgetItem(item, {topic->title});
            child->setData(0, PathRole, index_.PathOf(*topic));
            child->setToolTip(0, topic->title);
        }
        item->setExpanded(true);
    }
    // Makes Enter work before anything is typed. An empty list gives null, which means no current
    // item.
    keywordList_->setCurrentItem(keywordList_->topLevelItem(0));
}

// Keeps the keywords that contain the text and makes the first one that begins with it current,
// so that typing the start of a word and pressing Enter opens its topic.
void HelpWindow::FilterKeywords(const QString& text) {
    QTreeWidgetItem* firstShown = nullptr;
    QTreeWidgetItem* firstStarting = nullptr;
    for (int i = 0; i < keywordList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = keywordList_->topLevelItem(i);
        const QString keyword = item->text(0);
        // An empty text is contained in every keyword, so clearing the field brings the whole list
        // back.
        const bool shown = keyword.contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && firstShown == nullptr) {
            firstShown = item;
        }
        if (shown && firstStarting == nullptr && keyword.startsWith(text, Qt::CaseInsensitive)) {
            firstStarting = item;
        }
    }
    // With Blueprint and Printer listed, "print" shows both and picks Printer, while "rint" begins
    // neither and picks Blueprint, the first shown. With no match this clears the current item.
    keywordList_->setCurrentItem(firstStarting != nullptr ? firstStarting : firstShown);
}

void HelpWindow::OpenItem(QTreeWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    QString path = item->data(0, PathRole).toString();
    // A heading or a keyword with several topics opens its first child.
    if (path.isEmpty() && item->childCount() > 0) {
        path = item->child(0)->data(0, PathRole).toString();
    }
    if (!path.isEmpty()) {
        ShowTopic(path);
    }
}

// The desktop may switch between a light and a dark scheme while the window is open.
void HelpWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The page on show was laid out with the old colours, so it is reloaded after the style
        // sheet changes.
        browser_->document()->setDefaultStyleSheet(HelpStyleSheet(index_.StyleSheet(), palette()));
        browser_->reload();
    }
}

void HelpWindow::ShowTopic(const QString& path) {
    // A missing file is reported in the page area. The check takes a plain file path, so the path
    // must not carry a fragment.
    if (!QFileInfo::exists(path)) {
        ShowNote(QStringLiteral("This help topic is missing: %1").arg(path));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(path));
}

void HelpWindow::ShowContentsPage() {
    // The values of Tab must match the order in which the constructor adds the pages; CurrentTab
    // depends on the same order.
    tabs_->setCurrentIndex(static_cast<int>(Tab::Contents));
    const QString contents = index_.ContentsPath();
    if (!contents.isEmpty()) {
        ShowTopic(contents);
    }
}

void HelpWindow::ShowKeywordIndex(const QString& keyword) {
    // At first use the page area would be blank, so the contents page is loaded, unless the index
    // has a problem, whose note must stay readable. This switches to the contents tab, so the
    // index tab is chosen afterwards.
    if (browser_->source().isEmpty() && index_.Problem().isEmpty()) {
        ShowContentsPage();
    }
    tabs_->setCurrentIndex(static_cast<int>(Tab::Index));
    keywordField_->setText(keyword);
    // setText emits textChanged only if the text differs. Called directly, the filter also picks
    // the first keyword again when the field was already empty.
    FilterKeywords(keyword);
    keywordField_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::ShowHelpOnHelp() {
    const QString helpOnHelp = index_.HelpOnHelpPath();
    if (!helpOnHelp.isEmpty()) {
        ShowTopic(helpOnHelp);
    }
}

// A modal dialog blocks input to other windows but not to those that are its transient children,
// so help is attached to the dialog. Null detaches it again.
void HelpWindow::StayUsableBeside(QWidget* modalDialog) {
    QWindow* window = windowHandle();
    if (window == nullptr) {
        return;
    }
    window->setTransientParent(modalDialog != nullptr ? modalDialog->window()->windowHandle()
                                                      : nullptr);
}

void HelpWindow::ReturnFocusTo(QWidget* control) {
    // A control of the help window itself is ignored, so asking for help again while reading keeps
    // the control noted before.
    if (control != nullptr && control->window() != this) {
        returnFocus_ = control;
    }
}

void HelpWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimised, the window is still open.
    if (event->spontaneous()) {
        return;
    }
    // A control whose dialog has closed meanwhile is no longer visible and is left alone. Its
    // window is activated first, since a control gets the keyboard only in the active window.
    if (returnFocus_ && returnFocus_->isVisible()) {
        returnFocus_->window()->activateWindow();
        returnFocus_->setFocus(Qt::OtherFocusReason);
    }
    // Forgotten, so that a later hiding does not jump back to an old control.
    returnFocus_ = nullptr;
}

QString HelpWindow::CurrentTopicPath() const {
    const QUrl source = browser_->source();
    // Empty while no page has been loaded.
    return source.isLocalFile() ? TopicPathOf(source) : QString();
}

QString HelpWindow::CurrentTitle() const {
    return browser_->documentTitle();
}

HelpWindow::Tab HelpWindow::CurrentTab() const {
    return static_cast<Tab>(tabs_->currentIndex());
}

void HelpWindow::TopicShown(const QUrl& source) {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? WindowTitle : WindowTitle + QStringLiteral(" - ") + title);
    const QString path = TopicPathOf(source);
    // The first item with this path is selected. A page that the contents do not list leaves the
    // selection where it was.
    for (QTreeWidgetItemIterator it(contentsTree_); *it != nullptr; ++it) {
        if ((*it)->data(0, PathRole).toString() == path) {
            // The selection only follows the page here, so the tree does not signal it as a
            // change.
            const QSignalBlocker blocker(contentsTree_);
            contentsTree_->setCurrentItem(*it);
            return;
        }
    }
}

void HelpWindow::ShowNote(const QString& text) {
    // The text is escaped before its line breaks become tags, or the tags would be escaped too.
    // Both values go into one arg call, so a "%1" or "%2" within the text is not taken for a
    // placeholder.
    browser_->setHtml(
        QStringLiteral("<h1>%1</h1><p>%2</p>")
            .arg(WindowTitle, text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
}
