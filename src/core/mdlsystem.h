// Small system services: registry, file and folder tests, folder creation and deletion, waits, free space.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "platform/registry.h"

class QWidget;

using Registry::HKEY_LOCAL_MACHINE;

long RegSchlüsselPrüfen(Registry::Hive hive, const QString& schluessel);
int RegSchlüsselAnlegen(Registry::Hive hive, const QString& schluessel);
// value: an int (REG_DWORD) or a QString (REG_SZ, REG_MULTI_SZ with the multi-line flag)
long RegWertSchreiben(Registry::Hive hive, const QString& schluessel, const QString& name, const QVariant& wert,
                      bool mehrzeilig, bool anlegen);
long RegWertLesen(Registry::Hive hive, const QString& schluessel, const QString& name, QVariant& wert);

bool DateiVorhanden(const QString& pfad);
QString DateinameAusPfad(const QString& pfad);
void OrdnerAnlegen();   // acts on OrdnerPfad
// Acts on OrdnerPfad: removes exactly that folder (a link below the data store: the link alone).
// A blank name, a link on the way or a part that cannot go is a LaufzeitFehler, and nothing is removed.
void OrdnerLöschen();
// Deletes the files directly in a folder of the store (program path); a linked folder is left for
// OrdnerLöschen, which removes the link. False when a file stays.
bool DateienImOrdnerLöschen(const QString& ordner);
// True when the real path echt (itself included) is reached through a symbolic link below the data store:
// nothing is deleted there.
bool VerlinktInAblage(const QString& echt);
void FensterImVordergrund(QWidget* fenster, bool an);
void WartenBlockierend(double sekunden);
void WartenMitEreignissen(double sekunden);
void BackslashAnhängen(QString& pfad);
// Writes and deletes a file of its own in the folder; false when either fails.
bool SchreibrechtPrüfen(const QString& ordner);
// A file name no other process on any workstation uses: stamm-host-pid-random plus endung.
QString Testdateiname(const QString& stamm, const QString& endung);
// Removes a name in a folder that SchreibrechtPrüfen's test left when its process was cut off (its file, or
// the write layer's temporary file of it): made on this computer by a process that has ended, before this
// program started, and held by no living process. A running test holds its file, so that a workstation cloned
// from the same image (same computer name, process numbers that mean nothing here) never takes it for a
// leftover. True when it went.
bool SchreibtestRestEntfernen(const QString& echterOrdner, const QString& name);
double FreierSpeicher(const QString& pfad);

// Tests set the free-space probe; nullptr restores the real one.
void setFreierSpeicherSonde(std::function<double(const QString&)> sonde);
