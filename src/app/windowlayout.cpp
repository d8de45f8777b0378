/*
 * Computes where windows go inside an area: cascaded, adjusted after the area was resized, or
 * tiled. The functions work on plain rectangles and keep no state, so the same arguments give the
 * same result and the caller has to apply it.
 */
#include "windowlayout.h"
#include <algorithm>

QRect CascadePlacement(const QSize &area, int openWindows, int offset)
{
    // At least 1, because the offset is a divisor below.
    offset = std::max(offset, 1);
    // The most steps that keep a window at least half the area in both directions.
    const int steps = std::max(0, std::min((area.width() - area.width() / 2) / offset,
                                           (area.height() - area.height() / 2) / offset));
    // The cascade starts over after the last step. An area of 800 x 600 with offset 20 allows
    // min(400 / 20, 300 / 20) = 15 steps: with 15 windows open the shift is 300 and the size 500 x
    // 300, with 16 it is 0 again.
    const int shift = (std::max(openWindows, 0) % (steps + 1)) * offset;
    return QRect(shift, shift, area.width() - shift, area.height() - shift);
}

namespace {
// One direction of FollowArea: a start and a length inside [0, after).
void Follow(int &start, int &length, int before, int after, int least)
{
    after = std::max(after, 0);
    // A window that reached the far edge keeps touching it: start 100 and length 700 in 800 become
    // length 900 in 1000. When the area shrinks to 150 and `least` is 100, the length stays 100
    // and the clamp below moves the start back to 50. Other windows keep their length, cut to the
    // area.
    if (start + length == before)
        length = std::max(after - start, std::min(least, after));   // the edge stays on the area's
    else
        length = std::min(length, after);
    start = std::clamp(start, 0, after - length);
}
} // namespace

QRect FollowArea(const QRect &window, const QSize &before, const QSize &after, const QSize &least)
{
    int x = window.x(), y = window.y(), w = window.width(), h = window.height();
    Follow(x, w, before.width(), after.width(), least.width());
    Follow(y, h, before.height(), after.height(), least.height());
    return QRect(x, y, w, h);
}

QList<QRect> TileRects(const QRect &area, int count, Tiling tiling)
{
    QList<QRect> rects;
    if (count <= 0) return rects;
    // Horizontal puts the windows one above the other at full width; otherwise they stand side by
    // side at full height.
    const bool stacked = tiling == Tiling::Horizontal;
    const int length = stacked ? area.height() : area.width();
    const int each = length / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * each;
        // The last window takes what the integer division leaves over: 100 pixels for 3 windows
        // give 33, 33 and 34.
        const int size = i == count - 1 ? length - start : each;
        rects << (stacked ? QRect(area.left(), area.top() + start, area.width(), size)
                          : QRect(area.left() + start, area.top(), size, area.height()));
    }
    return rects;
}
