#include "PlaceFenetre.h"

#include <algorithm>

namespace {

int PlaceSurUnAxe(int place, int taille, int debut, int etendue) {
    return std::max(std::min(place, debut + etendue - taille), debut);
}

} // namespace

QPoint PlaceDansEcran(QPoint place, QSize taille, const QRect& disponible) {
    return {PlaceSurUnAxe(place.x(), taille.width(), disponible.left(), disponible.width()),
            PlaceSurUnAxe(place.y(), taille.height(), disponible.top(), disponible.height())};
}
