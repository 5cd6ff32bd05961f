#pragma once

#include "platform/FileWatch.h"

#include <QStringList>
#include <functional>
#include <utility>

// Follows nothing on disk: the test says when a notice comes, and sees what is followed.
class FakeFileWatch final : public FileWatch {
public:
    void Follow(const QStringList& paths) override { followed = paths; }
    void SetChangeHandler(std::function<void()> changed) override { changed_ = std::move(changed); }

    // A notice, as the kernel gives one for a write.
    void Notice() const {
        if (changed_) {
            changed_();
        }
    }

    QStringList followed;

private:
    std::function<void()> changed_;
};
