#pragma once

#include <QComboBox>
#include <QStringList>
#include <optional>

class QStringListModel;

// The timer bar's list of service ids, held as a plain list: filled before the bar shows, from
// however many tariffs, it makes no item of its own for each. The ids given before the bar's
// first paint are drawn, the selected one as the list's text, and reach the list only once the
// bar is on screen: in some Qt releases (6.8) a combo box whose current item changes, as it does
// when its list is filled, builds its popup at once, a window of its own with a list view, and
// the bar's start would pay for a window that nobody has opened. They reach it at once after the
// first paint, or as late as the start waits for it when no paint comes.
class ServiceList final : public QComboBox {
public:
    explicit ServiceList(QWidget* parent);

    // The ids, and the one selected (-1 none).
    void SetIds(const QStringList& ids, int selected);
    void Select(int index);
    // The selected item and its id, whether the list holds them yet or not.
    int Selected() const { return pending_ ? pending_->selected : currentIndex(); }
    QString SelectedText() const;
    // The width at which the list shows the text whole beside its arrow, under its style.
    int WidthShowingWhole(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool BeforeFirstPaint() const { return !painted_ && isVisible(); }
    void Apply();

    struct Pending {
        QStringList ids;
        int selected = -1;
    };
    QStringListModel* ids_;
    std::optional<Pending> pending_;
    bool painted_ = false;
};
