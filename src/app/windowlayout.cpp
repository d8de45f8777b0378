#include "windowlayout.h"
#include <algorithm>

QRect CascadePlacement(const QSize &area, int openWindows, int offset)
{
    offset = std::max(offset, 1);
    // The most steps that keep a window at least half the area in both directions.
    const int steps = std::max(0, std::min((area.width() - area.width() / 2) / offset,
                                           (area.height() - area.height() / 2) / offset));
    const int shift = (std::max(openWindows, 0) % (steps + 1)) * offset;
    return QRect(shift, shift, area.width() - shift, area.height() - shift);
}

QList<QRect> TileRects(const QRect &area, int count, Tiling tiling)
{
    QList<QRect> rects;
    if (count <= 0) return rects;
    const bool stacked = tiling == Tiling::Horizontal;
    const int length = stacked ? area.height() : area.width();
    const int each = length / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * each;
        const int size = i == count - 1 ? length - start : each;
        rects << (stacked ? QRect(area.left(), area.top() + start, area.width(), size)
                          : QRect(area.left() + start, area.top(), size, area.height()));
    }
    return rects;
}
