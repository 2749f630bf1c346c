// Pictures of the teacher area: toolbar pictures, the window icon and the decorations of the accounts page,
// drawn from the colour emoji font.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// One emoji on a transparent square of the given size in pixels.
QPixmap EmojiBild(const QString& zeichen, int groesse);
// The teacher window's icon, which every settings page takes over.
QIcon LehrerSymbol();
