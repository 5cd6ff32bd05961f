#pragma once

#include <QObject>

// Turns the tooltips of every window of the program on or off (Show ToolTips). They are on at
// each start; the choice is not kept.
class ToolTipSwitch final : public QObject {
    Q_OBJECT

public:
    explicit ToolTipSwitch(QObject* parent = nullptr);
    ~ToolTipSwitch() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enabled_ = true;
};
