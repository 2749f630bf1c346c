/*
 * Looks up borrowed pictures two ways: by a control's name among the children of the window
 * registered as "bilder", or as a file under :/bilder, trying the name as given, then with ".svg",
 * then with ".png".
 */
#include "core/bildquelle.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>

#include "platform/formular.h"
#include "platform/steuerelemente.h"

QPixmap bilderBild(const QString& name) {
    Formular* b = Formular::holen(QStringLiteral("bilder"));
    if (!b) return QPixmap();
    b->Load();
    QWidget* w = b->findChild<QWidget*>(name);
    if (auto* bild = dynamic_cast<Bild*>(w); bild && !bild->bild().isNull()) return bild->bild();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->pixmap();
    return QPixmap();
}

QPixmap eigenesBild(const QString& name, const QSize& groesse) {
    for (const QString& endung : {QString(), QStringLiteral(".svg"), QStringLiteral(".png")}) {
        const QString p = QStringLiteral(":/bilder/") + name + endung;
        // Folders are skipped: an empty name would otherwise hit ":/bilder/" itself.
        if (!QFileInfo::exists(p) || QFileInfo(p).isDir()) continue;
        if (p.endsWith(QLatin1String(".svg")) && groesse.isValid()) return QIcon(p).pixmap(groesse);
        return QPixmap(p);
    }
    return QPixmap();
}
