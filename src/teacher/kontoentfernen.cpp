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
    if (!EinfacherName(klasse) || !EinfacherName(kind)) return false;
    // The class folder's lock, as a new account takes it: another workstation creating this child meanwhile
    // would find its marker gone or its folder half deleted.
    const Speichern::Sperre sperre(QDir::cleanPath(Pfad::aufloesen(KlassenOrdner(klasse))));
    if (!sperre.erhalten()) return false;
    // The folder goes even when a file of it stayed: whatever can go of the account goes.
    const bool dateienWeg = KontoDateienLoeschen(klasse, kind);
    const QString vorher = OrdnerPfad;
    OrdnerPfad = KontoOrdner(klasse, kind);
    bool ok = true;
    try {
        OrdnerLöschen();
    } catch (const LaufzeitFehler&) {
        ok = false;
    }
    OrdnerPfad = vorher;
    return dateienWeg && ok && !QFileInfo::exists(Pfad::aufloesen(KontoOrdner(klasse, kind)));
}
