/*
 * Opens the one help window at the page asked for. Each request goes through Present, which makes
 * the window at first use and brings it to the front, and then picks the page. Without a help
 * folder the window still opens, on an index that lists the places tried.
 */
#include "ui/help/HelpViewer.h"

#include "ui/help/HelpWindow.h"

#include <QApplication>

namespace {

HelpIndex LoadIndex(const HelpLocation& location) {
    if (!location.folder.isEmpty()) {
        return HelpIndex::Load(location.folder);
    }
    return HelpIndex::Unavailable(
        QStringLiteral("The help topics cannot be found. Brevolant looked for "
                       "them in:\n") +
        location.candidates.join(u'\n') +
        QStringLiteral("\nSet BREVOLNT_HELP_DIR to the folder that holds "
                       "index.json."));
}

} // namespace

HelpViewer::HelpViewer(HelpLocation location)
    : location_(std::move(location)) {
}

HelpViewer::~HelpViewer() = default;

HelpWindow& HelpViewer::Present() {
    if (!window_) {
        window_ = std::make_unique<HelpWindow>(LoadIndex(location_));
    }
    // The focus is noted before the window is shown and activated, which would move it.
    window_->ReturnFocusTo(QApplication::focusWidget());
    window_->show();
    // This needs the native window, which exists only once the window has been shown.
    window_->StayUsableBeside(QApplication::activeModalWidget());
    window_->raise();
    window_->activateWindow();
    return *window_;
}

void HelpViewer::ShowContext(int context) {
    HelpWindow& window = Present();
    const HelpTopic* topic = window.Index().TopicForContext(context);
    if (topic == nullptr) {
        window.ShowContentsPage();
        return;
    }
    window.ShowTopic(window.Index().PathOf(*topic));
}

void HelpViewer::ShowContents() {
    Present().ShowContentsPage();
}

void HelpViewer::ShowSearch() {
    Present().ShowKeywordIndex(QString());
}

void HelpViewer::ShowHelpOnHelp() {
    Present().ShowHelpOnHelp();
}
