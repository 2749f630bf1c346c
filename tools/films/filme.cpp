/*
 * Writes every writing film of the sample store. Both stroke fonts must load first; if either
 * fails, nothing at all is written. For each font folder and each face (print, then cursive), all
 * letters are sheared and share one frame, so every film of that folder and face has the same
 * scale and baseline. Each letter is then filmed twice, with the training ink and then the test
 * ink. The small store writes only the QuarzN folder.
 */
#include "films/filme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

#include "films/hershey.h"
#include "films/schreibfilm.h"

namespace {

// The 29 entries each give a small ("-kl") and a capital ("-gr") film; "qu" stays one entry, so
// its capital is "Qu".
const QStringList& buchstaben() {
    static const QStringList l = {"a", "ä", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                                  "o", "ö", "p", "qu", "r", "s", "t", "u", "ü", "v", "w", "x", "y", "z"};
    return l;
}

// The three font folders: the Hershey fonts have one stroke face for print and one for cursive,
// so the folders differ in slant and pen: QuarzS leans print more and cursive less, QuarzB
// writes with a broad pen.
struct Ordner {
    const char* name;
    // The shear is applied by Schreibfilm::geneigt, so a positive value leans letters to the
    // right. The pen width is in font units and is scaled with the frame.
    double scherungDruck, scherungSchreib, stiftBreite;
};
constexpr Ordner ordnerListe[] = {
    {"QuarzN", 0, 0, 1.4},
    {"QuarzS", 0.2, -0.15, 1.4},
    {"QuarzB", 0, 0, 2.2},
};

// The ink of the first film of each letter (file suffix "-1").
const QColor tinteTraining(20, 70, 200);  // film 1
// The ink of the second film (suffix "-2"); the strokes and the frame are the same as in the
// first.
const QColor tinteTest(150, 30, 150);     // film 2

bool schreiben(const QString& pfad, const QByteArray& daten) {
    // Creates the missing parent folders; it returns true only when the whole buffer was written.
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size();
}

// Only the first character is raised, so "qu" becomes "Qu" and "ä" becomes "Ä".
QString grossGeschrieben(const QString& b) { return b.left(1).toUpper() + b.mid(1); }

}  // namespace

void filmeSchreiben(const QString& ablage, bool klein) {
    Hershey::Schrift druck, schreib;
    const QString fonts = Hershey::ordner();
    if (!druck.laden(fonts + "/futural.jhf") || !schreib.laden(fonts + "/scripts.jhf")) {
        qWarning("Die Hershey-Schriften fehlen in %s (Paket hershey-fonts-data).", qPrintable(fonts));
        return;
    }
    const QString swf = QDir(ablage).filePath(QStringLiteral("swf"));
    // Per folder and face, the list below gives 59 films, each written in both inks: 118 files.
    for (const Ordner& o : ordnerListe) {
        if (klein && QLatin1String(o.name) != QLatin1String("QuarzN")) continue;
        for (const bool druckschrift : {true, false}) {
            const Hershey::Gesicht gesicht(druckschrift ? Hershey::Duktus::Druck : Hershey::Duktus::Schreib,
                                           druckschrift ? druck : schreib);
            Schreibfilm::Aussehen aussehen;
            aussehen.stiftBreite = o.stiftBreite;
            aussehen.scherung = druckschrift ? o.scherungDruck : o.scherungSchreib;

            // Every film of the folder, as (file name stem, letters written).
            QList<QPair<QString, QString>> liste;
            for (const QString& b : buchstaben()) {
                liste.append({b + "-kl", b});
                liste.append({grossGeschrieben(b) + "-gr", grossGeschrieben(b)});
            }
            // An extra film in which both letters are capitals; "Qu" already comes from the list.
            liste.append({QStringLiteral("Qugr-gr"), QStringLiteral("QU")});
            QVector<Hershey::Schriftzug> zuege;
            // The shear is applied before the frame is measured, so the frame covers the slanted
            // letters.
            for (const auto& [_, text] : liste) zuege.append(Schreibfilm::geneigt(gesicht.zug(text), aussehen.scherung));
            // One frame for the whole list keeps an "a" and an "A" at their true relative size.
            // The tallest and widest letters decide the scale.
            const Schreibfilm::Rahmen rahmen = Schreibfilm::rahmenFuer(zuege, gesicht.lineatur(), aussehen);

            // Print films go to "ag", cursive films to "dg", for example swf/QuarzN/ag/a-kl-1.swf.
            const QString ziel = swf + "/" + o.name + "/" + (druckschrift ? "ag" : "dg");
            for (int i = 0; i < liste.size(); ++i) {
                for (const int n : {1, 2}) {
                    // The ink is changed on the shared Aussehen, so it must be set before each
                    // film call.
                    aussehen.tinte = n == 1 ? tinteTraining : tinteTest;
                    const QByteArray film = Schreibfilm::film(zuege[i], rahmen, aussehen);
                    schreiben(ziel + "/" + liste[i].first + "-" + QString::number(n) + ".swf", film);
                    // The store's completeness check looks for the capital Ä of the first folder.
                    if (liste[i].first == QStringLiteral("Ä-gr") && n == 1 && druckschrift &&
                        QLatin1String(o.name) == QLatin1String("QuarzN"))
                        schreiben(swf + "/ae-gr-1.swf", film);
                }
            }
        }
    }
    schreiben(swf + "/LIZENZ.txt", filmeLizenzhinweis().toUtf8());
}

QString filmeLizenzhinweis() {
    return QStringLiteral(
        "Schreibfilme (swf): Die Buchstaben folgen den Strichen der Hershey-Schriften\n"
        "(Debian-Paket hershey-fonts-data, Schriften futural und scripts).\n"
        "\n"
        "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
        "U. S. National Bureau of Standards.\n"
        "The format of the Font data in this distribution was originally created by\n"
        "James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821\n"
        "(mit-eddie!ci-dandelion!hurt)\n");
}
