// What a child waits for when its work is stored: a story saved (Anna's story 1, 15 KB with a picture)
// and the counts a door adds (the sound position and the word chain), each repeated on a copy of the
// store, median in milliseconds; then the word chain's whole door as the child sees it, from the click on
// the door to the menu, with the door's real waits. Built against an older tree too, it gives the figures
// to compare.
//   bench_speichern STORE [RUNS]   (e.g. build/teststore 50)
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/global.h"
#include "exercises/position/wolautstand.h"
#include "exercises/words/wortkettenregeln.h"
#include "core/corefenster.h"
#include "exercises/words/verwandeln2.h"
#include "platform/anwendung.h"
#include "platform/formular.h"
#include "platform/richtext/richtextbox.h"
#include "platform/warten.h"
#include <QPointer>

#include "platform/bild.h"

namespace {
bool kopieren(const QString& von, const QString& nach) {
    QDir().mkpath(nach);
    const QDir quelle(von);
    for (const QFileInfo& fi : quelle.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString ziel = nach + QLatin1Char('/') + fi.fileName();
        if (fi.isDir() ? !kopieren(fi.filePath(), ziel) : !QFile::copy(fi.filePath(), ziel)) return false;
    }
    return true;
}

void bisDahin(const std::function<bool()>& fertig) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig() && uhr.elapsed() < 10000) Warten::ereignisseVerarbeiten();
}

double median(int laeufe, const std::function<void(int)>& lauf) {
    std::vector<double> ms;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        lauf(i);
        ms.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) return 2;
    const int laeufe = a.size() > 2 ? std::max(1, a[2].toInt()) : 50;
    // Beside the store, on its disk: a sync costs what the store's disk makes it cost.
    const QString ablage = QDir(a[1]).absolutePath() + QStringLiteral("-bench-speichern");
    QDir(ablage).removeRecursively();
    if (!kopieren(QDir(a[1]).absolutePath(), ablage)) return 1;
    DatenablagePfad = ablage + QStringLiteral("/");
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");
    const QString konto = ablage + QStringLiteral("/Klassen/1a/Anna/");

    RichTextBox box(QStringLiteral("rtfText"));
    if (!box.LoadFile(konto + QStringLiteral("Text1.rtf"))) return 1;
    const double geschichte = median(laeufe, [&](int i) {
        box.ZumEnde();
        box.setSelText(QString(QChar(u'a' + i % 26)));
        if (!box.SaveFile(konto + QStringLiteral("Text1.rtf"))) std::exit(1);
    });

    const QString lgd = konto + QStringLiteral("Anna.lgd");
    const WoLautStand::Stand geladen = WoLautStand::lesen(lgd);
    const double position = median(laeufe, [&](int i) {
        WoLautStand::Stand s = geladen;
        s.richtig[1 + i % 26] += 1;
        s.anzahlRichtig += 1;
        WoLautStand::besuchSchreiben(lgd, geladen, s);
    });

    const Verwandeln2Statistik kette(QStringLiteral("1a"), QStringLiteral("Anna"));
    const double wortkette = median(laeufe, [&](int) {
        Wortkette::Zaehler z;
        kette.laden(z);
        z.ketteBeenden(3);
        kette.speichern(z);
    });

    std::printf("Geschichte speichern %.2f ms, Tür der Lautposition %.2f ms, Tür der Wortkette %.2f ms (Median aus %d)\n",
                geschichte, position, wortkette, laeufe);

    // The whole door: the window opened, the door clicked.
    Warten::setZeitfaktor(1);
    CoreFensterRegistrieren();
    WortketteRegistrieren();
    Formular::holen(QStringLiteral("Haupt"));
    std::vector<double> ms;
    for (int i = 0; i < std::max(3, laeufe / 10); ++i) {
        QPointer<Formular> f = Formular::holen(QStringLiteral("Verwandeln2"));
        f->Show();
        bisDahin([&] { return f && f->isVisible() && !f->öffnetSich(); });
        auto* tuerBild = f->findChild<Bild*>(QStringLiteral("imgende"));
        QElapsedTimer uhr;
        uhr.start();
        tuerBild->MouseDown();
        bisDahin([&] { return !f || !f->istGeladen(); });
        ms.push_back(uhr.nsecsElapsed() / 1e6);
        Formular::aufgeschobeneZerstoeren();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Tür der Wortkette, Klick bis Menü: %.1f ms (Median aus %zu)\n", ms[ms.size() / 2], ms.size());
    QDir(ablage).removeRecursively();
    return 0;
}
