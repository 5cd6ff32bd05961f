#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One help topic as the index lists it. The file is relative to the help folder.
struct HelpTopic {
    QString file;
    QString title;
    QString section;
    std::optional<int> context;
    QStringList keywords;
};

// A keyword of the index with the topics that list it, in contents order.
struct HelpKeyword {
    QString text;
    std::vector<const HelpTopic*> topics;
};

// The index of a help folder (index.json): the topics in contents order with their context
// numbers and keywords, the contents topic, the help-on-help topic and the style sheet. An index
// that cannot be read holds no topics and says why in Problem(), so the viewer can still open
// and tell the user instead of failing.
class HelpIndex {
public:
    static HelpIndex Load(const QString& folder);
    static HelpIndex Unavailable(const QString& problem);

    HelpIndex(const HelpIndex&) = delete;
    HelpIndex& operator=(const HelpIndex&) = delete;
    HelpIndex(HelpIndex&&) = default;
    HelpIndex& operator=(HelpIndex&&) = default;

    const QString& Problem() const { return problem_; }
    const QString& Folder() const { return folder_; }
    const std::vector<HelpTopic>& Topics() const { return topics_; }
    // Sorted without regard to letter case.
    std::vector<HelpKeyword> Keywords() const;

    const HelpTopic* TopicForContext(int context) const;
    QString PathOf(const HelpTopic& topic) const;
    // Absolute paths; empty when the index names none.
    QString ContentsPath() const;
    QString HelpOnHelpPath() const;
    const QString& StyleSheet() const { return styleSheet_; }

private:
    HelpIndex() = default;
    QString AbsolutePath(const QString& file) const;

    QString folder_;
    QString problem_;
    QString contentsFile_;
    QString helpOnHelpFile_;
    QString styleSheet_;
    std::vector<HelpTopic> topics_;
};
