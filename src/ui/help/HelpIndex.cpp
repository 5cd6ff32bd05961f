/*
 * Reads a help folder's index.json into topics and answers lookups by context number and keyword.
 * Load gives either a filled index or one made by Unavailable, which carries only the problem
 * text, so callers need no separate error path. File names stay as the index gives them and become
 * absolute paths when asked for. Lookups hand out pointers into topics_, which are good only while
 * the index keeps that vector.
 */
#include "ui/help/HelpIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

namespace {

const QString IndexName = QStringLiteral("index.json");

// A file that cannot be opened reads as empty text, so a missing style sheet does not make the
// whole index unavailable.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

HelpTopic ReadTopic(const QJsonObject& object) {
    HelpTopic topic;
    topic.file = object.value(u"file").toString();
    topic.title = object.value(u"title").toString();
    topic.section = object.value(u"section").toString();
    const QJsonValue context = object.value(u"context");
    // Without a number the context stays unset, which differs from context 0: TopicForContext
    // never finds such a topic.
    if (context.isDouble()) {
        topic.context = context.toInt();
    }
    for (const QJsonValue keyword : object.value(u"keywords").toArray()) {
        topic.keywords.append(keyword.toString());
    }
    return topic;
}

} // namespace

HelpIndex HelpIndex::Unavailable(const QString& problem) {
    HelpIndex index;
    index.problem_ = problem;
    return index;
}

HelpIndex HelpIndex::Load(const QString& folder) {
    const QString path = QDir(folder).filePath(IndexName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Unavailable(QStringLiteral("The help index %1 cannot be read.").arg(path));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        return Unavailable(
            QStringLiteral("The help index %1 is damaged: %2.").arg(path, error.errorString()));
    }
    const QJsonObject root = document.object();
    HelpIndex index;
    // The folder must be set before the style sheet is read, since AbsolutePath returns nothing
    // without it.
    index.folder_ = QDir(folder).absolutePath();
    index.contentsFile_ = root.value(u"contents").toString();
    index.helpOnHelpFile_ = root.value(u"helpOnHelp").toString();
    const QString styleSheet = root.value(u"stylesheet").toString();
    if (!styleSheet.isEmpty()) {
        index.styleSheet_ = ReadText(index.AbsolutePath(styleSheet));
    }
    for (const QJsonValue topic : root.value(u"topics").toArray()) {
        index.topics_.push_back(ReadTopic(topic.toObject()));
    }
    return index;
}

// Groups topics under the case-folded keyword, and the map's order gives the sorting. If one topic
// lists "Print" and a later one "print", the result is one entry with the text "Print" and both
// topics.
std::vector<HelpKeyword> HelpIndex::Keywords() const {
    std::map<QString, HelpKeyword> byFolded;
    for (const HelpTopic& topic : topics_) {
        for (const QString& keyword : topic.keywords) {
            HelpKeyword& entry = byFolded[keyword.toCaseFolded()];
            if (entry.text.isEmpty()) {
                entry.text = keyword;
            }
            entry.topics.push_back(&topic);
        }
    }
    std::vector<HelpKeyword> keywords;
    keywords.reserve(byFolded.size());
    for (auto& [folded, keyword] : byFolded) {
        keywords.push_back(std::move(keyword));
    }
    return keywords;
}

// The first topic with the number wins if several share it. The result is nullptr when none has
// it.
const HelpTopic* HelpIndex::TopicForContext(int context) const {
    const auto found =
        std::find_if(topics_.begin(), topics_.end(),
                     [context](const HelpTopic& topic) { return topic.context == context; });
    return found == topics_.end() ? nullptr : &*found;
}

QString HelpIndex::PathOf(const HelpTopic& topic) const {
    return AbsolutePath(topic.file);
}

QString HelpIndex::ContentsPath() const {
    return AbsolutePath(contentsFile_);
}

QString HelpIndex::HelpOnHelpPath() const {
    return AbsolutePath(helpOnHelpFile_);
}

QString HelpIndex::AbsolutePath(const QString& file) const {
    // An empty name must stay empty: joined to the folder it would give the folder's own path,
    // which callers would take for a topic.
    if (file.isEmpty() || folder_.isEmpty()) {
        return {};
    }
    return QFileInfo(QDir(folder_).filePath(file)).absoluteFilePath();
}
