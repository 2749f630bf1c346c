/*
 * Builds the store paths of a class and of a child's account on top of Ablagepfad, each one adding
 * a folder or file name with backslashes to the one before.
 */
#include "konto/kontopfade.h"

#include "konto/ablage.h"
#include "platform/pfade.h"

QString Ablagepfad(const QString& relativ) {
    QString p = DatenablagePfad;
    // An empty DatenablagePfad stays empty, so the relative path comes back alone.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('\\');
    return p + relativ;
}

QString KlassenOrdner(const QString& klasse) { return Ablagepfad(QStringLiteral("klassen\\") + klasse + QLatin1Char('\\')); }
QString KontoOrdner(const QString& klasse, const QString& kind) { return KlassenOrdner(klasse) + kind + QLatin1Char('\\'); }
QString KindmarkePfad(const QString& klasse, const QString& kind) { return KlassenOrdner(klasse) + kind + QStringLiteral("._"); }
QString KontoDatei(const QString& klasse, const QString& kind, const QString& endung) {
    return KontoOrdner(klasse, kind) + kind + endung;
}

bool EinfacherName(const QString& name) { return Pfad::einfacherName(name); }
