// The one place that builds the paths of a class and of a child's account, as program paths behind
// DatenablagePfad.
#pragma once

#include <QString>

// A program path below the store ("klassen\Leer.rtf"), with one separator after DatenablagePfad.
QString Ablagepfad(const QString& relativ);

// "klassen\<klasse>\", "klassen\<klasse>\<kind>\", the marker "klassen\<klasse>\<kind>._" and
// "klassen\<klasse>\<kind>\<kind><endung>". The names go in as given: what is read from the disk or
// typed is checked before (EinfacherName, KlassennameErlaubt, KindernameErlaubt).
QString KlassenOrdner(const QString& klasse);
QString KontoOrdner(const QString& klasse, const QString& kind);
QString KindmarkePfad(const QString& klasse, const QString& kind);
QString KontoDatei(const QString& klasse, const QString& kind, const QString& endung);

// A name of exactly one folder entry (Pfad::einfacherName): "", " " or ".." would reach the folder above.
// Names read from the disk are checked with this before anything is deleted.
bool EinfacherName(const QString& name);
