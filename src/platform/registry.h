// The registry: an INI file in the system scope (format: registry.cpp and doc/school.md).
// KRITZELHAFEN_REGISTRY names another INI file (tests, portable installs). Key and value names match in
// any letter case. A value that cannot be written into the file (one the administrator made read-only)
// is still reported as not written, but read back for the rest of the session.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/einlesen.h"

namespace Registry {

enum Hive { HKEY_LOCAL_MACHINE = 2 };
enum Typ { REG_NONE = 0, REG_SZ = 1, REG_DWORD = 4, REG_MULTI_SZ = 7 };
enum Code { ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_INVALID_PARAMETER = 87 };

QString speicherort();

// The commands with which root writes a text value into the registry file by hand, on any Debian 12, one a
// line (Meldung::befehlszeile): they replace the value's line where the file has one, and add it where not.
QString eintragenBefehle(Hive hive, const QString& schluessel, const QString& name, const QString& text);

long schluesselOeffnen(Hive hive, const QString& schluessel);
// disposition: 1 created, 2 existed
long schluesselAnlegen(Hive hive, const QString& schluessel, int* disposition);
// Data as it goes into the registry: code page 1252 bytes for texts, 4 little-endian bytes for a DWORD.
long wertSchreiben(Hive hive, const QString& schluessel, const QString& name, Typ typ, const QByteArray& daten);
long wertLesen(Hive hive, const QString& schluessel, const QString& name, Typ* typ, QByteArray* daten);

// The line of the file that holds a value when its bytes are no valid UTF-8 (the file was saved in another
// encoding), as read, with the replacement character for what is no UTF-8; empty otherwise.
QString zeileOhneUtf8(Hive hive, const QString& schluessel, const QString& name);

// Why the file cannot be read (Einlesen::beschreibung names it for a message); Keiner where it can be read or
// is not there.
Einlesen::Grund lesefehler();

// Once a session, after a value could not be written: a message that names the file, why, and the line an
// administrator would add. Callers that write a value the user relies on call it afterwards.
void hinweisZeigen();
// Forgets the values kept for this session and whether the message was shown (tests).
void sitzungVergessen();

}  // namespace Registry
