#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of outer size `taille` stands: at `place` while it fits there in
// `disponible` (the screen less its panels), otherwise moved just enough to fit; a window
// larger than the area is put at its left or top edge.
QPoint PlaceDansEcran(QPoint place, QSize taille, const QRect& disponible);
