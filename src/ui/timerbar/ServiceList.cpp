/*
 * Keeps ids that arrive while the list is visible but not yet painted in pending_, and fills the
 * model with them later. SetIds and Select change the held state while there is one, otherwise the
 * combo box itself; Apply moves it over and paintEvent draws from it meanwhile.
 */
#include "ui/timerbar/ServiceList.h"

#include "ui/common/AfterFirstPaint.h"

#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <utility>

ServiceList::ServiceList(QWidget* parent)
    : QComboBox(parent)
    , ids_(new QStringListModel(this)) {
    setModel(ids_);
}

void ServiceList::SetIds(const QStringList& ids, int selected) {
    if (BeforeFirstPaint()) {
        // Apply is scheduled with the first held ids; further ones before it runs just replace
        // them.
        if (!pending_) {
            AfterFirstPaint(*this, LatestFirstPaintMs, [this] { Apply(); });
        }
        pending_ = Pending{ids, selected};
        update();
        return;
    }
    // An Apply still scheduled then finds nothing held and cannot put older ids over these.
    pending_.reset();
    ids_->setStringList(ids);
    setCurrentIndex(selected);
}

void ServiceList::Select(int index) {
    if (pending_) {
        pending_->selected = index;
        update();
        return;
    }
    setCurrentIndex(index);
}

QString ServiceList::SelectedText() const {
    if (!pending_) {
        return currentText();
    }
    // value() gives an empty string for -1, where at() would assert.
    return pending_->ids.value(pending_->selected);
}

int ServiceList::WidthShowingWhole(const QString& text) const {
    ensurePolished();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Frame and arrow take what the label leaves: at width 65 with a label of 40, a text of 48
    // needs 25 + 48 = 73.
    return width() - label.width() + fontMetrics().horizontalAdvance(text);
}

void ServiceList::Apply() {
    if (const std::optional<Pending> pending = std::exchange(pending_, std::nullopt)) {
        ids_->setStringList(pending->ids);
        setCurrentIndex(pending->selected);
    }
}

// Drawn as a combo box draws itself, with the selected id held.
void ServiceList::paintEvent(QPaintEvent* event) {
    painted_ = true;
    if (!pending_) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = SelectedText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
