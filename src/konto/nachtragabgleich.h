// What the kept counts stored into one child's folder: a file of the program's own there
// (".kritzelhafen.nachtrag"), read and written only under the folder's lock, so that a step is stored exactly
// once whatever kills, sleeping computers or other programs do.
//
// Rules:
// - Each pass that stores kept steps into the folder adds an entry: the program (by the name of its local files),
//   its pass and the ids of the steps it stored. A step whose id an entry names was stored: it is done, never
//   stored again (by a start that took over a killed or sleeping program's journal, too).
// - An entry lasts until the journal that held its steps says they are done: then the program that wrote that
//   line removes those ids (quittieren). Nothing else removes an entry: not its age by any clock, not the number
//   of other programs, nor anything other accounts write beside it.
// - A pass stages each record file it changes whole beside it (Speichern::bereitlegen), names the staged files in
//   its entry, then renames them over the record files: a staged file still there at the next look did not land
//   and goes; one gone did. A staged file the list never named (a kill before) is no one's and goes too.
// - The file is outside input (any account of the store's group can write it): read within a budget, each number
//   checked. One that cannot be read is not guessed at: the folder's steps wait, and the reason is said.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace Nachtrag {

// A pass's entry: the program and its pass.
struct Lauf {
    QString von;
    qint64 lauf = 0;
    bool operator==(const Lauf&) const = default;
};

// The ids of a pass's entry that a journal now says are done: to be removed from the folder's file.
struct Quittung {
    Lauf lauf;
    QStringList ids;
};

class Abgleich {
public:
    explicit Abgleich(const QString& ordner);

    // Why the file cannot be read ("" where it can): nothing may be stored here then.
    const QString& fehler() const { return fehler_; }
    // The entry that names the step id, where one does.
    std::optional<Lauf> genommen(const QString& id) const;
    // Removes the ids of those entries, written with the next landen() or schreiben().
    void quittieren(const QList<Quittung>& quittungen);
    // Lands the record files a Schreibvorgang would write (dateien) with the steps stored into them (gespeichert:
    // id and real file) as the entry of pass `lauf`: staged, named, renamed. Throws LaufzeitFehler as a failed write
    // of a record file does; files already renamed then count as stored.
    void landen(const QList<QPair<QString, QByteArray>>& dateien, const QList<QPair<QString, QString>>& gespeichert, const Lauf& lauf);
    // Writes what quittieren changed, where nothing was landed.
    bool schreiben(QString* grund = nullptr);

private:
    struct Eintrag {
        Lauf lauf;
        qint64 zeit = 0;  // for older versions' readers only
        QStringList ids;
        QList<QPair<QString, QStringList>> offen;  // a staged file's name and the ids of its steps
    };
    QString pfad(const QString& name) const;
    bool lesen();

    QString ordner_, fehler_;
    QList<Eintrag> eintraege_;
    bool geaendert_ = false;
};

}  // namespace Nachtrag
