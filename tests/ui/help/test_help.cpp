/*
 * Checks the help viewer against the real help folder of the source tree: topics opened by context
 * number, keyword search, links, history, and behaviour beside modal dialogs. A fresh viewer is
 * built before each test and each data row, so a test starts with no help window, and a Show call
 * must come before the window is looked at. Most tests ask the viewer for something and then read
 * the state of its window. The key test swaps the viewer for a recorder, and the folder lookup
 * test builds its own folder tree and sets an environment variable that the cleanup removes.
 */
#include "HelpRecorder.h"
#include "ui/common/ReadableColour.h"
#include "ui/help/HelpKey.h"
#include "ui/help/HelpLocation.h"
#include "ui/help/HelpViewer.h"
#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Link {
    QString href;
    QUrl target;
};

// The links of the topic shown, as the browser parsed them, resolved against the topic.
std::vector<Link> LinksOf(const QTextBrowser& browser) {
    std::vector<Link> links;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && (links.empty() || links.back().href != href)) {
                // A relative href is resolved against the topic being shown, so the list must be
                // taken before the browser moves to another topic.
                links.push_back({href, browser.source().resolved(QUrl(href))});
            }
        }
    }
    return links;
}

// An unreadable file gives an empty string, so a caller that looks for text in it fails its check
// instead of passing by accident.
QString FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the folder first, since opening the file for writing does not create missing parents.
// The index it writes is valid JSON with no topics, enough for tests that only ask whether a
// folder has an index.
bool WriteIndex(const QString& folder) {
    QFile index(folder + QStringLiteral("/index.json"));
    return QDir().mkpath(folder) && index.open(QIODevice::WriteOnly) &&
           index.write("{\"topics\": []}") > 0;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contextOpensItsTopic_data();
    void contextOpensItsTopic();
    void contextWithoutTopicOpensContents_data();
    void contextWithoutTopicOpensContents();
    void contentsAndHelpOnHelp();
    void headingsReadOnThePalette_data();
    void headingsReadOnThePalette();
    void searchOpensKeywordIndexWithEmptyKeyword();
    void keywordFieldFiltersAndEnterOpens_data();
    void keywordFieldFiltersAndEnterOpens();
    void everyTopicIsIndexedAndTitledAsIndexed();
    void everyLinkLeadsToATopic();
    void backAndForwardRetraceTheTopicsRead();
    void oneWindowServesEveryRequest();
    void opensWithinTheScreen();
    void windowStaysUsableBesideModalDialog();
    void missingTopicsAreReportedInTheWindow();
    void helpKeyOpensTheTopicOfItsWindow();
    void helpFolderIsLookedForInOrder_data();
    void helpFolderIsLookedForInOrder();

private:
    // Dereferences the viewer's window, which is null until the first Show call of a test.
    HelpWindow& Window() { return *viewer_->Window(); }
    // The context must have a topic in the index: the lookup returns a pointer that is
    // dereferenced unchecked. Numbers such as 3 or 9999, used below as contexts without a topic,
    // must not be passed.
    QString TopicPath(int context) {
        return Window().Index().PathOf(*Window().Index().TopicForContext(context));
    }

    QString helpFolder_;
    std::unique_ptr<HelpViewer> viewer_;
};

void TestHelp::initTestCase() {
    // Looks for the index relative to this source file or the build folders, as Qt's test data
    // lookup does. A failure here ends the run before any test starts.
    const QString index = QFINDTESTDATA("../../../help/index.json");
    QVERIFY2(!index.isEmpty(), "the help index of the source tree is missing");
    helpFolder_ = QFileInfo(index).absolutePath();
}

void TestHelp::init() {
    // The folder is handed over directly, so these tests do not depend on the environment variable
    // or on where the program is installed.
    viewer_ = std::make_unique<HelpViewer>(HelpLocation{helpFolder_, {helpFolder_}});
}

void TestHelp::cleanup() {
    // Runs after a failed test as well. The window count in oneWindowServesEveryRequest expects no
    // help window left over from earlier tests.
    viewer_.reset();
    // The folder lookup test sets this variable in its first two rows, while the later rows expect
    // it unset. Clearing it here keeps one row from changing the next, even when a check fails
    // halfway.
    qunsetenv("BREVOLNT_HELP_DIR");
}

void TestHelp::contextOpensItsTopic_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("title");
    QTest::newRow("modem port") << 1 << QStringLiteral("The Modem Port and Carrier Detection");
    QTest::newRow("service management")
        << 2 << QStringLiteral("Tariffs: the Service Management Dialog");
    QTest::newRow("application definitions") << 4 << QStringLiteral("Defining Applications");
    QTest::newRow("zoom") << 5 << QStringLiteral("Selecting Records with Zoom");
    QTest::newRow("record edit") << 6 << QStringLiteral("Editing and Adding Log Records");
    QTest::newRow("additional data") << 66 << QStringLiteral("Additional Data");
    QTest::newRow("getting started") << 77 << QStringLiteral("Getting Started");
}

void TestHelp::contextOpensItsTopic() {
    QFETCH(int, context);
    QFETCH(QString, title);
    // The window is made on demand: a new viewer has none until help is first asked for.
    QVERIFY(viewer_->Window() == nullptr);
    viewer_->ShowContext(context);
    QVERIFY(Window().isVisible());
    const HelpTopic* topic = Window().Index().TopicForContext(context);
    QVERIFY(topic != nullptr);
    QCOMPARE(topic->title, title);
    QVERIFY(QFileInfo::exists(Window().Index().PathOf(*topic)));
    // The file shown, the title and the selected contents entry are checked separately, because
    // the page and the tree could disagree about which topic is open.
    QCOMPARE(Window().CurrentTopicPath(), Window().Index().PathOf(*topic));
    QCOMPARE(Window().CurrentTitle(), title);
    QVERIFY(Window().windowTitle().endsWith(title));
    QVERIFY(Window().ContentsTree()->currentItem() != nullptr);
    QCOMPARE(Window().ContentsTree()->currentItem()->text(0), title);
}

void TestHelp::contextWithoutTopicOpensContents_data() {
    QTest::addColumn<int>("context");
    QTest::newRow("unused number") << 3;
    QTest::newRow("large number") << 9999;
    QTest::newRow("negative") << -1;
}

void TestHelp::contextWithoutTopicOpensContents() {
    QFETCH(int, context);
    // Starts on the keyword index, so that the tab check below proves ShowContext switched to the
    // contents and did not merely find them there.
    viewer_->ShowSearch();
    viewer_->ShowContext(context);
    QVERIFY(Window().isVisible());
    QCOMPARE(Window().CurrentTab(), HelpWindow::Tab::Contents);
    QCOMPARE(Window().CurrentTopicPath(), Window().Index().ContentsPath());
    QCOMPARE(Window().CurrentTitle(), QStringLiteral("Brevolant Help Contents"));
}

void TestHelp::contentsAndHelpOnHelp() {
    viewer_->ShowHelpOnHelp();
    QCOMPARE(Window().CurrentTitle(), QStringLiteral("How to Use Help"));
    viewer_->ShowContents();
    QCOMPARE(Window().CurrentTab(), HelpWindow::Tab::Contents);
    QCOMPARE(Window().CurrentTitle(), QStringLiteral("Brevolant Help Contents"));
}

void TestHelp::headingsReadOnThePalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("link");
    // The link colour is not used in this row: the window keeps the palette it already has.
    QTest::newRow("light") << false << QColor();
    QTest::newRow("dark") << true << QColor(0x8A, 0xB4, 0xF8);
    // Pure blue on the 0x1E grey set below has a contrast of only about 1.9 to 1 by the WCAG
    // formula. This row covers a dark palette whose own link colour cannot simply be used as it
    // is.
    QTest::newRow("dark with the link colour left dark") << true << QColor(0x00, 0x00, 0xFF);
}

// The heading and the links of the contents page stand out from the page, which takes the
// palette's colour.
void TestHelp::headingsReadOnThePalette() {
    QFETCH(bool, dark);
    QFETCH(QColor, link);
    viewer_->ShowContents();
    QPalette palette = Window().palette();
    if (dark) {
        palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
        palette.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
        palette.setColor(QPalette::Link, link);
    }
    // Set after the page is already open, so the colours of a shown topic must follow a palette
    // change without the topic being asked for again.
    Window().setPalette(palette);
    const QTextDocument* page = Window().Browser()->document();
    std::optional<QColor> heading;
    std::optional<QColor> anchor;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        // Takes the colour of the first piece of text in the first level 1 heading; later headings
        // are ignored.
        if (block.blockFormat().headingLevel() == 1 && !heading) {
            heading = block.begin().fragment().charFormat().foreground().color();
        }
        // Once an anchor is found the condition is false from the start for the remaining blocks,
        // so the first link's colour is kept.
        for (auto fragment = block.begin(); !fragment.atEnd() && !anchor; ++fragment) {
            if (fragment.fragment().charFormat().isAnchor()) {
                anchor = fragment.fragment().charFormat().foreground().color();
            }
        }
    }
    QVERIFY(heading);
    QVERIFY(anchor);
    // Read from the browser, not the window, because the browser's base colour is the one painted
    // behind the text.
    const QColor base = Window().Browser()->palette().color(QPalette::Base);
    QVERIFY2(ContrastRatio(*heading, base) >= ReadableContrast, qPrintable(heading->name()));
    QVERIFY2(ContrastRatio(*anchor, base) >= ReadableContrast, qPrintable(anchor->name()));
}

void TestHelp::searchOpensKeywordIndexWithEmptyKeyword() {
    viewer_->ShowSearch();
    QCOMPARE(Window().CurrentTab(), HelpWindow::Tab::Index);
    // With no topic read yet, search shows the contents page beside the keyword list.
    QCOMPARE(Window().CurrentTopicPath(), Window().Index().ContentsPath());

    viewer_->ShowContext(2);
    // Leaves a filter and an open topic behind. The next search must clear the filter but keep
    // topic 2 on show.
    Window().KeywordField()->setText(QStringLiteral("tariff"));
    viewer_->ShowSearch();
    QCOMPARE(Window().CurrentTab(), HelpWindow::Tab::Index);
    QCOMPARE(Window().CurrentTopicPath(), TopicPath(2));
    QVERIFY(Window().KeywordField()->text().isEmpty());
    // Asks the window for its own focus widget, which holds even when the window is not the active
    // one.
    QCOMPARE(Window().focusWidget(), Window().KeywordField());
    QTreeWidget* list = Window().KeywordList();
    // Without a lower bound the loop below would pass on an empty list.
    QVERIFY(list->topLevelItemCount() > 50);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QVERIFY2(!list->topLevelItem(i)->isHidden(), qPrintable(list->topLevelItem(i)->text(0)));
    }
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
}

void TestHelp::keywordFieldFiltersAndEnterOpens_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("title");
    QTest::newRow("one topic") << QStringLiteral("dialout") << QStringLiteral("dialout group")
                               << QStringLiteral("The Modem Port and Carrier Detection");
    QTest::newRow("letter case ignored")
        << QStringLiteral("BREVOLNT_HOME") << QStringLiteral("BREVOLNT_HOME")
        << QStringLiteral("Log Files and Where Files Live");
    QTest::newRow("word inside a keyword")
        << QStringLiteral("shellexecute") << QStringLiteral("ShellExecute")
        << QStringLiteral("Messages and What to Do");
    // The keyword belongs to more than one topic, so the row pins down which one Enter opens.
    QTest::newRow("several topics, first in contents order")
        << QStringLiteral("selecting rec") << QStringLiteral("selecting records")
        << QStringLiteral("The Standard Window");
}

void TestHelp::keywordFieldFiltersAndEnterOpens() {
    QFETCH(QString, typed);
    QFETCH(QString, current);
    QFETCH(QString, title);
    viewer_->ShowSearch();
    // Typed key by key, so the filter runs on each change as it does for a user.
    QTest::keyClicks(Window().KeywordField(), typed);
    QTreeWidget* list = Window().KeywordList();
    int shown = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // The expected state is worked out here on its own: a row is visible exactly when its text
        // contains the typed text, whatever the letter case. "shellexecute" therefore keeps
        // "ShellExecute".
        QCOMPARE(item->isHidden(), !item->text(0).contains(typed, Qt::CaseInsensitive));
        shown += item->isHidden() ? 0 : 1;
    }
    // The filter must leave something and hide something; otherwise the comparison above could
    // hold for a filter that does nothing on this text.
    QVERIFY(shown > 0);
    QVERIFY(shown < list->topLevelItemCount());
    QVERIFY(list->currentItem() != nullptr);
    QCOMPARE(list->currentItem()->text(0), current);
    // Enter is pressed in the field, not in the list, so the current row must already be chosen by
    // the filter.
    QTest::keyClick(Window().KeywordField(), Qt::Key_Return);
    QCOMPARE(Window().CurrentTitle(), title);
}

void TestHelp::everyTopicIsIndexedAndTitledAsIndexed() {
    viewer_->ShowContents();
    const HelpIndex& index = Window().Index();
    QStringList indexed;
    // The contents tree opens a section where the previous topic's differs, so each section
    // must be one run of topics to stand once in it.
    QStringList sectionsEnded;
    QString section;
    for (const HelpTopic& topic : index.Topics()) {
        if (topic.section != section) {
            // For sections A, A, B, A the list of ended sections holds A once B begins, so the
            // second run of A fails here. The first named section also ends the empty starting
            // one, so a topic without a section may not follow one with a section.
            QVERIFY2(!sectionsEnded.contains(topic.section), qPrintable(topic.file));
            sectionsEnded.append(section);
            section = topic.section;
        }
        const QString path = index.PathOf(topic);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // Two index entries may not name the same file.
        QVERIFY2(!indexed.contains(path), qPrintable(path));
        indexed.append(path);
        Window().ShowTopic(path);
        QCOMPARE(Window().CurrentTitle(), topic.title);
        QVERIFY2(!topic.keywords.isEmpty(), qPrintable(topic.file));
    }
    // The other direction: each HTML file directly in the topics folder must be in the index.
    // Paths are compared as text, so both sides must be absolute and spelled alike.
    const QDir topics(helpFolder_ + QStringLiteral("/topics"));
    for (const QFileInfo& file : topics.entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
        QVERIFY2(indexed.contains(file.absoluteFilePath()),
                 qPrintable(file.fileName() + QStringLiteral(" is not in the index")));
    }
    QVERIFY(indexed.contains(index.ContentsPath()));
    QVERIFY(indexed.contains(index.HelpOnHelpPath()));
}

void TestHelp::everyLinkLeadsToATopic() {
    viewer_->ShowContents();
    const HelpIndex& index = Window().Index();
    // All paths are gathered before any link is checked, since a topic may link to one that comes
    // later in the index.
    QStringList topicPaths;
    for (const HelpTopic& topic : index.Topics()) {
        topicPaths.append(index.PathOf(topic));
    }
    int checked = 0;
    for (const HelpTopic& topic : index.Topics()) {
        Window().ShowTopic(index.PathOf(topic));
        for (const Link& link : LinksOf(*Window().Browser())) {
            const QString where = topic.file + QStringLiteral(": ") + link.href;
            // Web addresses and other non-file links fail here: help topics may link only to each
            // other.
            QVERIFY2(link.target.isLocalFile(), qPrintable(where));
            const QString target = link.target.toLocalFile();
            QVERIFY2(topicPaths.contains(QFileInfo(target).absoluteFilePath()), qPrintable(where));
            // A link to its own topic is allowed only when it names a place in it, such as a list
            // of sections at the top of the page.
            QVERIFY2(QFileInfo(target).absoluteFilePath() != index.PathOf(topic) ||
                         link.target.hasFragment(),
                     qPrintable(where + QStringLiteral(" links to itself")));
            if (link.target.hasFragment()) {
                // The target must spell its anchor exactly as name="..."; an id attribute would
                // not be found by this text search.
                const QString anchor = QStringLiteral("name=\"%1\"").arg(link.target.fragment());
                QVERIFY2(FileText(target).contains(anchor), qPrintable(where));
            }
            ++checked;
        }
    }
    // Guards against the loops passing because no links were parsed.
    QVERIFY(checked > 100);

    // What a click on a link does: the browser follows it to the linked topic.
    viewer_->ShowContext(77);
    const std::vector<Link> links = LinksOf(*Window().Browser());
    QVERIFY(!links.empty());
    // The list owns its strings and URLs, so it stays valid after the browser drops the page they
    // came from.
    Window().Browser()->setSource(links.front().target);
    QCOMPARE(Window().CurrentTopicPath(),
             QFileInfo(links.front().target.toLocalFile()).absoluteFilePath());
}

void TestHelp::backAndForwardRetraceTheTopicsRead() {
    viewer_->ShowContext(77);
    QToolButton* back = Window().BackButton();
    QToolButton* forward = Window().ForwardButton();
    // The first topic read has nothing before it, so neither button may be usable yet.
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());
    viewer_->ShowContext(2);
    viewer_->ShowContext(5);
    QVERIFY(back->isEnabled());

    // The topics read are 77, 2, 5. Two steps back lead from 5 to 2 and then to 77, the start,
    // where Back must switch off and Forward must be on.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(Window().CurrentTopicPath(), TopicPath(2));
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(Window().CurrentTopicPath(), TopicPath(77));
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());

    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(Window().CurrentTopicPath(), TopicPath(2));
    // Moving through the history must also move the selection in the contents tree.
    QCOMPARE(Window().ContentsTree()->currentItem()->text(0), Window().CurrentTitle());

    // A new topic read after going back drops the topics ahead.
    viewer_->ShowContext(1);
    QVERIFY(!forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(Window().CurrentTopicPath(), TopicPath(2));
}

void TestHelp::oneWindowServesEveryRequest() {
    viewer_->ShowContext(1);
    HelpWindow* first = viewer_->Window();
    // Closing must only hide the window. The pointer is used again below, so a window that deleted
    // itself on close would leave it dangling.
    first->close();
    QVERIFY(!first->isVisible());
    viewer_->ShowSearch();
    viewer_->ShowContents();
    viewer_->ShowHelpOnHelp();
    viewer_->ShowContext(6);
    QCOMPARE(viewer_->Window(), first);
    QVERIFY(first->isVisible());
    int helpWindows = 0;
    // The list of top level widgets includes hidden ones, so a second window is counted even if it
    // was never shown.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        helpWindows += qobject_cast<HelpWindow*>(widget) != nullptr ? 1 : 0;
    }
    QCOMPARE(helpWindows, 1);
}

// Help is asked for from the Help buttons of modal dialogs; the help window must take clicks
// while the dialog stays open.
// The window opens no larger than its screen, so that all of it stays within reach on a small or
// highly scaled screen.
void TestHelp::opensWithinTheScreen() {
    viewer_->ShowContents();
    // The frame around the window is known only after the window system has shown it, so its
    // geometry is read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    const QRect screen = Window().screen()->availableGeometry();
    QVERIFY2(screen.contains(Window().frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(Window().width()).arg(Window().height())));
}

// Opens topic 77 before the dialog and topic 2 while it is up, so that Back has somewhere to go
// and a click on it has a visible result.
void TestHelp::windowStaysUsableBesideModalDialog() {
    viewer_->ShowContext(77);
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);

    viewer_->ShowContext(2);
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    QToolButton* back = Window().BackButton();
    QVERIFY(back->isEnabled());
    // Sent to the QWindow rather than to the button, because Qt discards mouse input for blocked
    // windows on that route. The position is therefore the button's centre in window coordinates.
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {},
                      back->mapTo(&Window(), back->rect().center()));
    QCOMPARE(Window().CurrentTopicPath(), TopicPath(77));
    dialog.close();
}

void TestHelp::missingTopicsAreReportedInTheWindow() {
    // Replaces the viewer made by init with one that found no help folder and has one candidate to
    // report.
    viewer_ = std::make_unique<HelpViewer>(
        HelpLocation{{}, {QStringLiteral("/nowhere/share/brevolnt/help")}});
    viewer_->ShowContext(1);
    QVERIFY(Window().isVisible());
    // The page must tell the user which folder was tried and, in the next check, which variable
    // can name another.
    QVERIFY(
        Window().Browser()->toPlainText().contains(QStringLiteral("/nowhere/share/brevolnt/help")));
    QVERIFY(Window().Browser()->toPlainText().contains(QStringLiteral("BREVOLNT_HELP_DIR")));
    QCOMPARE(Window().ContentsTree()->topLevelItemCount(), 0);
    // Both tabs must cope with an index that has no topics, where there is no first row to select.
    viewer_->ShowSearch();
    viewer_->ShowContents();
    QCOMPARE(Window().KeywordList()->topLevelItemCount(), 0);
}

void TestHelp::helpKeyOpensTheTopicOfItsWindow() {
    // Declared before the windows that refer to it, so it is destroyed after them.
    HelpRecorder help;
    QWidget dialog;
    auto* field = new QLineEdit(&dialog);
    InstallHelpKey(&dialog, help, 6);
    QWidget window;
    InstallHelpKey(&window, help, 7);
    // Both windows are open at once with different numbers, so a key answered by the wrong window
    // would record the wrong context.
    for (QWidget* shown : {&dialog, &window}) {
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
    }
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    // Pressed in the line edit, not the dialog: the key must work from a child that holds the
    // focus.
    QTest::keyClick(field, Qt::Key_F1);
    QCOMPARE(help.contexts, QList<int>{6});
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(help.contexts, (QList<int>{6, 7}));
    // The key must ask for the context and never fall back to the contents page.
    QCOMPARE(help.contents, 0);
}

void TestHelp::helpFolderIsLookedForInOrder_data() {
    QTest::addColumn<bool>("environmentSet");
    QTest::addColumn<bool>("environmentHasIndex");
    QTest::addColumn<bool>("installedHasIndex");
    QTest::addColumn<QString>("found");
    QTest::newRow("environment first") << true << true << true << QStringLiteral("environment");
    // A set variable is not enough: a folder without an index is passed over for the installed
    // one.
    QTest::newRow("environment without index")
        << true << false << true << QStringLiteral("installed");
    QTest::newRow("installed beside bin") << false << false << true << QStringLiteral("installed");
    QTest::newRow("none") << false << false << false << QString();
}

void TestHelp::helpFolderIsLookedForInOrder() {
    QFETCH(bool, environmentSet);
    QFETCH(bool, environmentHasIndex);
    QFETCH(bool, installedHasIndex);
    QFETCH(QString, found);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString environment = root.filePath(QStringLiteral("own-help"));
    // The installed folder is a sibling of bin under the same root, and only the bin path is
    // handed to the lookup.
    const QString installed = root.filePath(QStringLiteral("share/brevolnt/help"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    // Made in each row, so that "environment without index" tests a folder that exists but lacks
    // the file.
    QVERIFY(QDir().mkpath(environment));
    if (environmentSet) {
        // Must come before LocateHelp, which reads the variable when called.
        qputenv("BREVOLNT_HELP_DIR", QFile::encodeName(environment));
    }
    if (environmentHasIndex) {
        QVERIFY(WriteIndex(environment));
    }
    if (installedHasIndex) {
        QVERIFY(WriteIndex(installed));
    }
    const HelpLocation location = LocateHelp(root.filePath(QStringLiteral("bin")));
    const QString expected = found == QStringLiteral("environment") ? environment
                             : found == QStringLiteral("installed") ? installed
                                                                    : QString();
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link. A path that does not exist has an empty canonical form, which is what the "none" row
    // expects on both sides.
    QCOMPARE(QFileInfo(location.folder).canonicalFilePath(),
             QFileInfo(expected).canonicalFilePath());
    // Candidates count the folders tried, not those with an index: the environment folder is
    // listed even when it was passed over, giving 2 with the variable set and 1 without.
    QCOMPARE(location.candidates.size(), environmentSet ? 2 : 1);
    QCOMPARE(location.candidates.contains(installed), true);
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
