#pragma once
#include <QList>
#include <QRect>
#include <QSize>

// Where document windows go inside the main window's client area.

// A new document window: the next cascade position, `offset` down and right
// for each window already open, its bottom-right corner at the area's. Once a
// window would be narrower or lower than half the area, the positions start
// again at the top-left.
QRect CascadePlacement(const QSize &area, int openWindows, int offset);

// A document window when the area changes from `before` to `after` (a pane
// shown or hidden, the main window resized): an edge that was on the area's
// right or bottom edge stays on it, and the window is kept inside the area,
// at least `least` in size where the area allows, so none is left partly out
// of sight behind scroll bars.
QRect FollowArea(const QRect &window, const QSize &before, const QSize &after, const QSize &least);

enum class Tiling {
    Horizontal,   // one above the other, each the full width
    Vertical,     // side by side, each the full height
};

// `count` tiles that together fill `area`; the last takes what division leaves over.
QList<QRect> TileRects(const QRect &area, int count, Tiling tiling);
