#include "ui/common/WindowGeometry.h"

#include <algorithm>

QRect ClampToScreen(const QRect& stored, const QRect& available) {
    if (available.isEmpty()) {
        return stored;
    }
    const int width = std::clamp(stored.width(), 1, available.width());
    const int height = std::clamp(stored.height(), 1, available.height());
    const int left = std::clamp(stored.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(stored.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}
