#include "teacher/kontoentfernen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/global.h"
#include "core/mdlsystem.h"
#include "konto/kontopfade.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/speichern.h"

bool KontoDateienLoeschen(const QString& klasse, const QString& kind) {
    if (!EinfacherName(klasse) || !EinfacherName(kind)) return false;
    const QString marke = Pfad::aufloesen(KindmarkePfad(klasse, kind));
    if (QFileInfo(marke).isFile() || QFileInfo(marke).isSymLink()) QFile::remove(marke);
    const bool markeWeg = !QFileInfo::exists(marke) && !QFileInfo(marke).isSymLink();
    return DateienImOrdnerLöschen(KontoOrdner(klasse, kind)) && markeWeg;
}

bool KinderKontoEntfernen(const QString& klasse, const QString& kind) {
    if (!EinfacherName(klasse)) return false;
    const Speichern::Sperre sperre(QDir::cleanPath(Pfad::aufloesen(KlassenOrdner(klasse))));
    if (!sperre.erhalten() || !KontoDateienLoeschen(klasse, kind)) return false;
    const QString vorher = OrdnerPfad;
    OrdnerPfad = KontoOrdner(klasse, kind);
    bool ok = true;
    try {
        OrdnerLöschen();
    } catch (const LaufzeitFehler&) {
        ok = false;
    }
    OrdnerPfad = vorher;
    return ok && !QFileInfo::exists(Pfad::aufloesen(KontoOrdner(klasse, kind)));
}
