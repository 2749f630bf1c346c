/*
 * Builds a complete sample data store under a chosen folder: its folders, record files, sample
 * classes, pictures, key sounds, exercise data and films, then checks that every required file is
 * there. Schreiber holds the target folder, the small-build flag, the success flag and the file
 * count, and most writes go through it, so a failed write is reported on stderr and makes the run
 * return false without stopping it. schreiben runs the steps in a fixed order and prints the time
 * each group took. Several steps point the global DatenablagePfad at the target so that the
 * program's own writers put their files there, then restore it.
 */
#include "datagen/ablage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

#include "core/global.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "core/wortschatz.h"
#include "datagen/bilder.h"
#include "datagen/blitzwoerter.h"
#include "datagen/klaenge.h"
#include "datagen/tabelle_anlaute.h"
#include "datagen/tabelle_nachspuren.h"
#include "datagen/tabelle_schreiben.h"
#include "datagen/tabelle_fonts.h"
#include "datagen/tabelle_mail.h"
#include "datagen/tabelle_wortkette.h"
#include "datagen/tabellen.h"
#include "datagen/woerter.h"
#include "films/filme.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastentabelle.h"
#include "platform/richtext/rtfbild.h"
#include "platform/richtext/rtfleser.h"
#include "platform/richtext/rtfschreiber.h"
#include "konto/kinderkonto.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"

namespace Ablage {

namespace {

// Side of each key picture in pixels, passed as both width and height to Bilder::karte.
constexpr int kTastenbild = 48;  // keys are 720 twips square
constexpr int kWortbildBreite = 160, kWortbildHoehe = 120;
// Written by filme only when filmeSchreiben left no file at this path.
const QString kFilmMuster = QStringLiteral("swf\\ae-gr-1.swf");

// Created up front by ordnerAnlegen; a folder that cannot be made is reported and the rest are
// still tried.
const char* const kOrdner[] = {"Klassen", "data", "Zodevivaz", "bilder", "Blitzbilder", "Screens",
                               "swf",     "wav",  "wav2",      "wav3"};

// Written to Lizenzen.txt, followed by the film licence note from filmeLizenzhinweis.
const char kLizenzen[] =
    "Kritzelhafen – Beispiel-Datenablage\n"
    "===================================\n"
    "\n"
    "Diese Datenablage wurde von kh_datagen aus Debian-Paketen erzeugt und steht,\n"
    "wie das Programm, unter der GNU General Public License, Version 3 oder später\n"
    "(GPL-3.0-or-later). Verwendet wurden:\n"
    "\n"
    "- Bilder (Tasten, Wortbilder): Emoji der Schrift Noto Color Emoji\n"
    "  (Paket fonts-noto-color-emoji, Google Inc., SIL Open Font License 1.1),\n"
    "  auf weiße Karten gezeichnet.\n"
    "- Buchstabenkarten: Schrift Andika (Paket fonts-sil-andika, SIL International,\n"
    "  SIL Open Font License 1.1 mit reservierten Namen \"Andika\" und \"SIL\").\n"
    "- Sprache (Wörter, Laute, Ansagen): synthetisiert mit espeak-ng und seiner\n"
    "  deutschen Stimme (Pakete libespeak-ng1, espeak-ng-data, GPL-3.0-or-later).\n"
    "- Geräusche (Knopf, Tür, Hebel, Schalter): vom Erzeuger selbst berechnet.\n"
    "- GIF-Dateien: geschrieben mit giflib (Paket libgif7, MIT-Lizenz).\n"
    "- Schreibfilme: Striche der Hershey-Schriften (Paket hershey-fonts-data,\n"
    "  freie Verwendung nach den Bedingungen der Hershey-Schriften).\n"
    "- Hintergrundbild, Wortlisten, Tastaturen: Teil des Programms (GPL-3.0-or-later).\n";

// Shared state of one run; each write either raises dateien or calls fehler.
struct Schreiber {
    QString ordner;  // ends in '/'
    // When set, each key gets only set 1 of pictures, sounds and template values.
    bool klein = false;
    // Cleared by the first failure and never set back; schreiben returns it.
    bool gut = true;
    // Counts files reported as written; record files are counted when their path is handed out,
    // before the caller writes them.
    int dateien = 0;

    // Returns void so that callers can end with return fehler(...).
    void fehler(const QString& was) {
        std::fprintf(stderr, "kh_datagen: %s\n", qPrintable(was));
        gut = false;
    }

    // A store path ("Zodevivaz\1\qu.gif") on disk; existing folders are matched without regard to case.
    QString ziel(const QString& pfad) {
        const QString p = Pfad::aufloesen(ordner + pfad);
        QDir().mkpath(QFileInfo(p).path());
        return p;
    }

    void datei(const QString& pfad, const QByteArray& daten) {
        // QSaveFile only replaces the target on commit, so a failed write leaves any earlier file
        // in place.
        QSaveFile f(ziel(pfad));
        // A short write counts as failure like a failed open or commit.
        if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit())
            return fehler(QStringLiteral("%1 lässt sich nicht schreiben").arg(pfad));
        ++dateien;
    }

    void bild(const QString& pfad, const QImage& b) {
        if (!Bilder::speichern(b, ziel(pfad))) return fehler(QStringLiteral("%1 lässt sich nicht schreiben").arg(pfad));
        ++dateien;
    }

    // Record files are written afresh, so that no record of an older run stays behind.
    QString neueSatzdatei(const QString& pfad) {
        const QString p = ziel(pfad);
        // The caller creates the file at the returned path; removing it first makes the writer
        // start from an empty file.
        QFile::remove(p);
        ++dateien;
        return p;
    }
};

void ordnerAnlegen(Schreiber& s) {
    for (const char* o : kOrdner) {
        const QString p = Pfad::aufloesen(s.ordner + QString::fromUtf8(o));
        if (!QDir().mkpath(p)) s.fehler(QStringLiteral("Ordner %1 lässt sich nicht anlegen").arg(p));
    }
}

void satzdateien(Schreiber& s) {
    // Entry k describes key number k+1 in every loop below.
    const auto& tasten = Tabellen::tasten();
    // The model file by the program's own generator; every key needs as many words as it counts sets.
    for (size_t k = 0; k < tasten.size(); ++k)
        if (int(tasten[k].woerter.size()) != Tastentabelle::bildvarianten(int(k + 1)) ||
            QString::fromUtf8(tasten[k].name) != Tastentabelle::name(int(k + 1)))
            s.fehler(QStringLiteral("Taste %1 passt nicht zur Tastentabelle").arg(k + 1));
    {
        const QString vorher = DatenablagePfad;
        DatenablagePfad = s.ordner;
        s.neueSatzdatei(QStringLiteral("Zodevivaz\\Padmod.mdl"));
        Tastaturdatei::padmodSchreiben();
        // The standard layout as the editor creates a layout: every key at set 1, rare sounds covered.
        s.neueSatzdatei(QStringLiteral("Zodevivaz\\'Standard.pad"));
        Tastaturdatei::anlegen(Tastaturdatei::standardName());
        DatenablagePfad = vorher;
    }
    // For each template, key k+1 gets the smaller of the template's picture set and the sets that
    // key has: a template set of 3 gives 2 for a key with two words, and 1 for every key when
    // klein is set.
    for (const auto& v : Tabellen::vorlagen()) {
        Satzdatei d(s.neueSatzdatei(QString::fromUtf8(v.datei)));
        for (size_t k = 0; k < tasten.size(); ++k) {
            const int vorhanden = s.klein ? 1 : int(tasten[k].woerter.size());
            d.setWert(qint64(k + 1), Wert::int16(qint16(std::min(v.bildvariante, vorhanden))));
        }
        // Records 43 to 45 follow the key records; 43 takes the template's giftschrank value, 44
        // and 45 are always 1.
        d.setWert(43, Wert::int16(qint16(v.giftschrank)));
        d.setWert(44, Wert::int16(1));
        d.setWert(45, Wert::int16(1));
    }
    // The teacher settings belong to the teacher once they exist. The code record stays empty: start-up
    // writes the configured default code at the first start.
    const QString lehrkraft = s.ziel(QStringLiteral("vzrb.dem"));
    // Existing teacher settings are left untouched and not counted.
    if (!QFileInfo::exists(lehrkraft)) {
        Satzdatei d(lehrkraft);
        d.setText(5, QString());
        d.setText(6, QStringLiteral("Logox"));
        // Counted by hand, since this file does not go through neueSatzdatei.
        ++s.dateien;
    }
    // The word lists, by the program's own writers.
    const QString vorher = DatenablagePfad;
    DatenablagePfad = s.ordner;
    // The three list files are emptied before the generators below refill them.
    s.neueSatzdatei(QStringLiteral("data\\wortschatz.dg1"));
    s.neueSatzdatei(QStringLiteral("data\\wortschatz.dg2"));
    s.neueSatzdatei(QStringLiteral("data\\anlautwörter.dg1"));
    WortschatzErstellen1();
    WortschatzErstellen2();
    AnlautwörterErstellen();
    DatenablagePfad = vorher;
}

// A short story with a title, coloured school-font text and a picture, written by the program's RTF writer.
QByteArray beispielgeschichte() {
    // The title sits in a centred block; the plain insertBlock keeps that format, so the picture
    // is centred too, and only the text block after it is left-aligned.
    QTextDocument dok;
    QTextCursor c(&dok);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(mitte);
    QTextCharFormat titel;
    titel.setFontFamilies({QStringLiteral("QuarzN")});
    titel.setFontPointSize(36);
    titel.setFontWeight(QFont::Bold);
    titel.setForeground(QColor(0, 0, 255));
    c.insertText(QStringLiteral("Mein Hund"), titel);
    c.insertBlock();
    Rtf::bildEinfuegen(c, Bilder::karte(QStringLiteral("Hund"), QStringLiteral("🐕"), 160, 120));
    QTextBlockFormat links;
    links.setAlignment(Qt::AlignLeft);
    c.insertBlock(links);
    QTextCharFormat text;
    text.setFontFamilies({QStringLiteral("QuarzN")});
    text.setFontPointSize(25);
    c.insertText(QStringLiteral("Mein Hund heißt Bello. Er ist "), text);
    // A copy of the text format, so the red word keeps font and size.
    QTextCharFormat rot = text;
    rot.setForeground(QColor(255, 0, 0));
    c.insertText(QStringLiteral("frech"), rot);
    c.insertText(QStringLiteral(" und spielt gern mit dem Ball."), text);
    return Rtf::schreiben(dok);
}

void klassen(Schreiber& s) {
    // Leer.rtf is the empty template that new accounts copy for their stories.
    s.datei(QStringLiteral("Klassen\\Leer.rtf"), leeresRtf());
    s.datei(QStringLiteral("data\\Musterklasse\\Musterkind._"), QByteArray());
    // Sample classes, made with the program's own account code (the stories copy Leer.rtf).
    const QString vorher = DatenablagePfad;
    DatenablagePfad = s.ordner;
    // Each class is created first, then its children; k.kinder ends at the first null entry.
    for (const Tabellen::Musterklasse& k : Tabellen::musterklassen()) {
        const QString klasse = QString::fromUtf8(k.name);
        QString fehler;
        // A class that cannot be created is reported, but its children are still tried.
        if (!KlasseAnlegen(klasse, &fehler)) s.fehler(fehler);
        for (const char* kind : k.kinder) {
            if (!kind) break;
            const KontoErgebnis e = KinderKontoAnlegen(klasse, QString::fromUtf8(kind), &fehler);
            // Failed accounts are not counted; created and other results are.
            if (e == KontoErgebnis::Fehler) {
                s.fehler(fehler);
                continue;
            }
            ++s.dateien;
            // The same bytes in every build, and what a package carries (never the program's own files): a
            // sample child has no identity, like an account made before there were any.
            if (e == KontoErgebnis::Angelegt)
                QFile::remove(Pfad::aufloesen(KontoOrdner(klasse, QString::fromUtf8(kind))) + QStringLiteral("/.kritzelhafen.konto"));
        }
    }
    DatenablagePfad = vorher;
    // One finished story, so that the story window has something to open; a story a child
    // has written meanwhile is never replaced.
    const QString geschichte = QStringLiteral("Klassen\\1a\\Anna\\Text1.rtf");
    // A missing Text1.rtf or one whose plain text is only whitespace, such as a copy of Leer.rtf,
    // gets the sample story.
    if (Rtf::klartextDatei(Pfad::aufloesen(s.ordner + geschichte)).trimmed().isEmpty()) s.datei(geschichte, beispielgeschichte());
}

void bilder(Schreiber& s) {
    s.bild(QStringLiteral("Screens\\Start.bmp"), Bilder::startbild());
    // Flash-word pictures are appended so that both lists are drawn as 160 x 120 cards.
    auto wortbilder = Tabellen::wortbilder();
    for (const auto& w : Blitzwoerter::bilder()) wortbilder.push_back(w);
    for (const auto& w : wortbilder)
        s.bild(QString::fromUtf8(w.pfad), Bilder::karte(QString::fromUtf8(w.wort), QString::fromUtf8(w.emoji),
                                                         kWortbildBreite, kWortbildHoehe));
}

// Writes one picture per key and set, at Zodevivaz\<set>\<key name>.gif.
void tastenbilder(Schreiber& s, int& ohneEmoji) {
    for (const auto& t : Tabellen::tasten()) {
        const int saetze = s.klein ? 1 : int(t.woerter.size());
        for (int n = 1; n <= saetze; ++n) {
            const auto& w = t.woerter[size_t(n - 1)];
            const QString emoji = QString::fromUtf8(w.emoji);
            // An empty emoji is not counted; only one that the emoji font lacks, and the card then
            // shows the word alone.
            if (!emoji.isEmpty() && !Bilder::emojiVorhanden(emoji)) {
                std::fprintf(stderr, "kh_datagen: kein Emoji für %s, Buchstabenkarte\n", w.wort);
                ++ohneEmoji;
            }
            s.bild(QStringLiteral("Zodevivaz\\%1\\%2.gif").arg(n).arg(QString::fromUtf8(t.name)),
                   Bilder::karte(QString::fromUtf8(w.wort), emoji, kTastenbild, kTastenbild));
        }
    }
}

void klaenge(Schreiber& s, Klaenge::Sprecher& sprecher) {
    for (const auto& t : Tabellen::tasten()) {
        const QString name = QString::fromUtf8(t.name);
        // The key's own sound is synthesised once and written unchanged into every set folder.
        const QByteArray tastenlaut = Klaenge::wave(sprecher.laut(t.laut));
        const int saetze = s.klein ? 1 : int(t.woerter.size());
        for (int n = 1; n <= saetze; ++n) {
            const QString wort = QString::fromUtf8(t.woerter[size_t(n - 1)].wort);
            s.datei(QStringLiteral("Zodevivaz\\%1\\%2.wav").arg(n).arg(name), tastenlaut);
            // The initial-sound file is made per word, so it differs between sets.
            s.datei(QStringLiteral("Zodevivaz\\%1\\Anlaut_%2.wav").arg(n).arg(name),
                    Klaenge::wave(sprecher.anlaut(t.laut, wort)));
        }
    }
    for (const auto& e : Tabellen::effekte()) s.datei(QString::fromUtf8(e.pfad), Klaenge::wave(Klaenge::effekt(e.art)));
    for (const auto& [pfad, samples] : Blitzwoerter::klaenge()) s.datei(pfad, Klaenge::wave(samples));
    for (const auto& a : Tabellen::ansagen())
        s.datei(QString::fromUtf8(a.pfad), Klaenge::wave(a.laut.phoneme ? sprecher.laut(a.laut)
                                                                         : sprecher.wort(QString::fromUtf8(a.text))));
}

void filme(Schreiber& s) {
    // cleanPath drops the trailing slash of ordner.
    filmeSchreiben(QDir::cleanPath(s.ordner), s.klein);
    if (!QFileInfo::exists(Pfad::aufloesen(s.ordner + kFilmMuster))) s.datei(kFilmMuster, leererFilm());
}

void zeit(const char* was, QElapsedTimer& uhr) {
    // restart returns the milliseconds since the previous start or restart and resets the timer,
    // so each line shows one group's time; the flush shows progress at once when stdout is piped.
    std::fprintf(stdout, "  %-22s %6.1f s\n", was, uhr.restart() / 1000.0);
    std::fflush(stdout);
}

}  // namespace

// Returns a minimal one-frame SWF: "FWS", version 6, 32-bit file length, then stage rectangle,
// frame rate, frame count and three tags.
QByteArray leererFilm() {
    QByteArray k;
    // Stage 4000 x 4000 twips: a RECT of 15-bit fields (0, 4000, 0, 4000), packed from the high bit.
    {
        // RECT fields are signed, and 4000 fits in 15 signed bits.
        const int nbits = 15;
        const int felder[4] = {0, 4000, 0, 4000};
        quint64 bits = 0;
        int anzahl = 0;
        QByteArray rect;
        // Appends the low breite bits of wert, highest first, emitting a byte each time eight bits
        // have gathered.
        auto schiebe = [&](quint32 wert, int breite) {
            for (int i = breite - 1; i >= 0; --i) {
                bits = (bits << 1) | ((wert >> i) & 1u);
                if (++anzahl == 8) {
                    rect.append(char(bits & 0xFF));
                    bits = 0;
                    anzahl = 0;
                }
            }
        };
        schiebe(nbits, 5);
        for (int f : felder) schiebe(quint32(f), nbits);
        // 5 + 4 * 15 = 65 bits give eight full bytes and one bit left over, which is shifted to
        // the top of a ninth byte.
        if (anzahl) rect.append(char((bits << (8 - anzahl)) & 0xFF));
        k.append(rect);
    }
    // The fraction byte comes first because SWF values are little-endian.
    k.append(char(0x00)).append(char(0x0C));  // 12 frames per second (8.8 fixed point)
    k.append(char(0x01)).append(char(0x00));  // one frame
    // Tag header 0x0243 is code 9 shifted left by 6 plus length 3, followed by the three RGB
    // bytes.
    k.append(QByteArray::fromHex("4302ffffff"));  // SetBackgroundColor white
    // Code 1 with length 0.
    k.append(QByteArray::fromHex("4000"));        // ShowFrame
    k.append(QByteArray::fromHex("0000"));        // End
    QByteArray f("FWS");
    f.append(char(6));
    // The length covers the 8 header bytes as well: 8 + 9 + 2 + 2 + 5 + 2 + 2 = 30.
    const quint32 laenge = quint32(8 + k.size());
    // Written low byte first.
    for (int i = 0; i < 4; ++i) f.append(char((laenge >> (8 * i)) & 0xFF));
    return f + k;
}

QByteArray leeresRtf() {
    // One Arial font, German language, font size 24 half-points, no text.
    return QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs24 }\r\n");
}

// Returns the store-relative names of required files that are not regular files under ordner, with
// or without a trailing slash; an empty list means complete.
QStringList fehlendePflichtdateien(const QString& ordner) {
    QStringList fehlt;
    const QString basis = ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
    for (const char* p : Tabellen::pflichtdateien())
        if (!QFileInfo(Pfad::aufloesen(basis + QString::fromUtf8(p))).isFile()) fehlt << QString::fromUtf8(p);
    return fehlt;
}

bool schreiben(const QString& ordner, bool klein) {
    Schreiber s;
    // The absolute path with a trailing slash is what Schreiber appends store paths to.
    s.ordner = QDir(ordner).absolutePath() + QLatin1Char('/');
    s.klein = klein;
    // If the root cannot be created, nothing else is tried.
    if (!QDir().mkpath(s.ordner)) {
        s.fehler(QStringLiteral("Ordner %1 lässt sich nicht anlegen").arg(ordner));
        return false;
    }
    QElapsedTimer uhr;
    uhr.start();
    try {
        ordnerAnlegen(s);
        satzdateien(s);
        klassen(s);
        s.datei(QStringLiteral("Blitzbilder\\BlitzWortliste.dat"), Blitzwoerter::wortliste());
        s.datei(QStringLiteral("Lizenzen.txt"), QByteArray(kLizenzen) + "\n" + filmeLizenzhinweis().toUtf8() + "\n");
        zeit("Satzdateien", uhr);
        bilder(s);
        int ohneEmoji = 0;
        tastenbilder(s, ohneEmoji);
        zeit("Bilder", uhr);
        Klaenge::Sprecher sprecher;
        // A speaker that is not ready is reported, but the sound steps still run.
        if (!sprecher.bereit()) s.fehler(QStringLiteral("espeak-ng mit deutscher Stimme lässt sich nicht starten"));
        klaenge(s, sprecher);
        // The callbacks route Woerter's files through the same counting and error reporting.
        Woerter::schreiben(s.ordner, s.klein, sprecher,
                           {[&s](const QString& p, const QByteArray& d) { s.datei(p, d); },
                            [&s](const QString& p, const QImage& b) { s.bild(p, b); }});
        for (const auto& d : Wortkettendaten::dateien(sprecher, s.ordner)) s.datei(d.pfad, d.daten);
        for (const auto& d : Anlautdaten::dateien(sprecher, s.ordner, s.klein)) s.datei(d.pfad, d.daten);
        for (const auto& d : Nachspurendaten::dateien(sprecher)) s.datei(d.pfad, d.daten);
        for (const auto& d : Schreibdaten::dateien(s.ordner)) s.datei(d.pfad, d.daten);
        for (const auto& d : Maildaten::dateien(s.ordner)) s.datei(d.pfad, d.daten);
        for (const auto& d : Fontsdaten::dateien(sprecher)) s.datei(d.pfad, d.daten);
        zeit("Klänge", uhr);
        filme(s);
        zeit("Filme", uhr);
    } catch (const LaufzeitFehler& f) {
        s.fehler(f.text());
    }
    // Runs after a failure too, so an incomplete store is reported file by file.
    const QStringList fehlt = fehlendePflichtdateien(s.ordner);
    for (const QString& f : fehlt) s.fehler(QStringLiteral("Pflichtdatei fehlt: %1").arg(f));
    std::fprintf(stdout, "  %d Dateien in %s\n", s.dateien, qPrintable(s.ordner));
    return s.gut;
}

}  // namespace Ablage
