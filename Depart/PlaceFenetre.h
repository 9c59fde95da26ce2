#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// The frame (borders, caption) that window systems usually put around a window: where a
// window or dialog goes is worked out before it shows, when its own frame is not known yet.
// The window's stored outer size, 460 x 307, is its 444 x 269 with this frame.
inline constexpr QSize CadreHabituel{16, 38};

// Where a window of outer size `taille` stands: at `place` while it fits there in
// `disponible` (the screen less its panels), otherwise moved just enough to fit; a window
// larger than the area is put at its left or top edge.
QPoint PlaceDansEcran(QPoint place, QSize taille, const QRect& disponible);
