#pragma once

#include <QRect>

class QWidget;

// The place and size the user gave a window, kept apart from what its screen lets it show. A
// window stored on a larger or a second screen, or at another scale factor, is shown moved and
// shrunk, frame included, onto the screen it opens on; what is stored again stays what the user
// chose until they move or resize the window themselves. Qt's coordinates are device-independent,
// so a window keeps its size across scale factors wherever it fits.
class ChosenGeometry {
public:
    // Shows the window at the chosen rectangle as far as its screen allows.
    void Place(QWidget& window, const QRect& chosen);

    // The same for a window whose size is its own: only its place is chosen.
    void PlaceAt(QWidget& window, QPoint chosen);

    // What to store: the chosen place and size, each replaced by the window's own where it
    // differs from what was shown.
    QRect Kept(const QWidget& window) const;

private:
    QRect chosen_;
    QRect shown_;
};
