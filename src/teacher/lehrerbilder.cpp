/*
 * Draws one emoji centred on a transparent square pixmap and builds the teacher window's icon from
 * it at four sizes, once, on the first call.
 */
#include "teacher/lehrerbilder.h"

#include <QFont>
#include <QPainter>

QPixmap EmojiBild(const QString& zeichen, int groesse) {
    QPixmap pm(groesse, groesse);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f(QStringLiteral("Noto Color Emoji"));
    // The glyph takes three quarters of the square, e.g. 36 of 48 pixels, which leaves a margin
    // around it.
    f.setPixelSize(groesse * 3 / 4);
    p.setFont(f);
    p.drawText(QRect(0, 0, groesse, groesse), Qt::AlignCenter, zeichen);
    return pm;
}

QIcon LehrerSymbol() {
    // Kept for the whole run: pixmaps must not outlive the application at exit.
    static QIcon* symbol = nullptr;
    if (!symbol) {
        symbol = new QIcon;
        for (int g : {16, 24, 32, 48}) symbol->addPixmap(EmojiBild(QStringLiteral("🍎"), g));
    }
    return *symbol;
}
