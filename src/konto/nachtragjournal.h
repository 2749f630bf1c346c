// The kept counts' journal: the steps a running program keeps, in a file of its own outside the store
// ("<name>.aufbewahrt" in the local folder, nachtraglokal.h), so that an end, a kill or a power cut loses none.
//
// Rules:
// - A kept step is a line (JSON) appended and synced; each pass adds one line naming the steps it is done with.
//   A last line without its line end was cut off by a kill while it was appended: it never counted.
// - The journal is written whole again where it is not there yet, lacks steps (an earlier write failed) or holds
//   more done lines than kept ones, so that its size follows the steps kept; once none is kept, it goes.
// - The journal is this program's only while it stands under its name: a start elsewhere takes an ended
//   program's journal by renaming it (a program asleep past Verwaist counts as ended). A program that finds its
//   journal gone has lost the steps that were in it to that start: it drops them and stores none of them, and
//   keeps under a new name only the steps that were never in it.
// - A whole rewrite claims the old journal first (renamed to "<name>.abgeloest", which a later start takes as a
//   journal too), puts the new one in place, and removes the old one last: a start that took the old one
//   meanwhile is seen (the claim or the removal finds it gone), and a kill at any point leaves every step in a
//   file of this program's name. An appended line counts only where the journal still stands under its name
//   after the append: a line that went into a file taken meanwhile was read by the taker, or is not this
//   program's to count.
// - A journal that cannot say a pass was stored (a full home folder) is removed, so that no later start stores
//   that pass again; its steps then wait in memory only.
// Older versions wrote "<name>.json", the whole list each time ("schritte"); the set-aside files keep that form.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Nachtrag {

struct Eintrag {
    QString id, art, datei;
    QJsonObject werte;
    // The identity of the account it was kept for ("" one made before accounts had one); none in files of
    // older versions, whose steps go by the name alone.
    std::optional<QString> konto;
    QString ordner;  // of datei: not stored
    // Its line is in this program's journal (laenge bytes of it): not stored.
    bool imJournal = false;
    qint64 laenge = 0;
};

// The kept steps of a local file are written and read up to this size.
constexpr qint64 Hoechstens = 4 << 20;

// The whole list, as older versions wrote their local file and the set-aside files hold it.
QByteArray kodieren(const QList<Eintrag>& l);

// A local file: a journal, or (alt) the whole list; the steps not done, each id once. False with the reason
// for anything else (it is outside input).
bool lesen(const QString& pfad, bool alt, QList<Eintrag>& liste, QString* grund);
// The same, with where a journal's last whole line ends (a journal's lines each get their length).
bool lesen(const QString& pfad, bool alt, QList<Eintrag>& liste, QString* grund, qint64* ende);

namespace Journal {

enum class Stand {
    Gefuehrt,  // the journal holds every kept step
    Fehler,    // it could not be written: grund says why
    Genommen,  // it is gone: another start took it; the caller drops the steps that were in it (fortsetzen)
};

// Brings the journal up to date with behalten: the lines of behalten[ab] on and a line for the ids erledigt.
// nachSpeichern: erledigt were stored just now.
Stand fuehren(QList<Eintrag>& behalten, qsizetype ab, const QStringList& erledigt, bool nachSpeichern, QString* grund);

// The next write is whole: the journal holds steps that are not this program's any more.
void ganzNeu();
// Takes the journal datei of an ended program as this program's own while it has none (nothing kept yet): renamed
// to its name, never replacing, and read; nothing is written. Its steps go into behalten. Beschaedigt: it stands
// under this program's journal's name, not read (the caller sets it aside); Fehlt: another start took it first.
enum class Annahme { Angenommen, Nicht, Fehlt, Beschaedigt };
Annahme annehmen(const QString& datei, QList<Eintrag>& behalten, QString* grund);
// The path of this program's journal.
QString pfad();
// Whether this program wrote a journal that is gone now: its steps are another start's.
bool genommen();
// After genommen: drops from behalten the steps that were in the journal; this program goes on under a new name.
void fortsetzen(QList<Eintrag>& behalten);

}  // namespace Journal
}  // namespace Nachtrag
