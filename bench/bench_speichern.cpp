// What a child waits for when its work is stored: a story saved (Anna's story 1, 15 KB with a picture)
// and the counts a door adds (the sound position and the word chain), each repeated on a copy of the
// store, median in milliseconds; then the word chain's whole door as the child sees it, from the click on
// the door to the menu, with the door's real waits. Built against an older tree too, it gives the figures
// to compare. Then the same once more on a loaded disk: a thread of its own writes a file beside the copy
// over and over (at most 512 MiB, dirty data synced every 64 MiB, for at most 3 minutes), as another
// program copying or saving a large file would; the door's times are given with their slowest too.
//   bench_speichern STORE [RUNS]   (e.g. build/teststore 50; offscreen unless KH_BENCH_ANZEIGE=1;
//                                   KH_OHNE_LAST=1 leaves out the loaded disk)
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>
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

struct Zeiten {
    double median = 0, langsamste = 0;
};

Zeiten zeiten(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

Zeiten messen(int laeufe, const std::function<void(int)>& lauf) {
    std::vector<double> ms;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        lauf(i);
        ms.push_back(uhr.nsecsElapsed() / 1e6);
    }
    return zeiten(ms);
}

// Another program writing a large file on the same disk: dirty pages for the disk cache to write out and a
// sync now and then, so that the door's syncs queue behind them. Bounded in size and time; the file goes.
class Last {
public:
    explicit Last(const QString& datei) : datei_(QFile::encodeName(datei)) {
        faden_ = std::thread([this] { laufen(); });
    }
    ~Last() {
        halt_ = true;
        faden_.join();
        ::unlink(datei_.constData());
    }
    qint64 geschriebenMiB() const { return geschrieben_ / (1 << 20); }
    bool abgelaufen() const { return abgelaufen_; }

private:
    void laufen() {
        const int fd = ::open(datei_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        constexpr qint64 kStueck = 1 << 20, kGrenze = qint64(512) << 20, kSyncAlle = qint64(64) << 20;
        const std::vector<char> stueck(kStueck, 'x');
        const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        qint64 stelle = 0;
        while (!halt_) {
            if (std::chrono::steady_clock::now() > ende) {
                abgelaufen_ = true;
                break;
            }
            if (::pwrite(fd, stueck.data(), kStueck, stelle) != kStueck) break;
            geschrieben_ += kStueck;
            stelle = (stelle + kStueck) % kGrenze;
            if (stelle % kSyncAlle == 0) ::fdatasync(fd);
        }
        ::close(fd);
    }
    QByteArray datei_;
    std::thread faden_;
    std::atomic<bool> halt_{false}, abgelaufen_{false};
    std::atomic<qint64> geschrieben_{0};
};
}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display is asked for: the door's window needs no screen to be timed.
    if (!qEnvironmentVariableIsSet("KH_BENCH_ANZEIGE")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
    const QString lgd = konto + QStringLiteral("Anna.lgd");
    const WoLautStand::Stand geladen = WoLautStand::lesen(lgd);
    const Verwandeln2Statistik kette(QStringLiteral("1a"), QStringLiteral("Anna"));
    Warten::setZeitfaktor(1);
    CoreFensterRegistrieren();
    WortketteRegistrieren();
    Formular::holen(QStringLiteral("Haupt"));

    const auto runde = [&](const char* wie) {
        const Zeiten geschichte = messen(laeufe, [&](int i) {
            box.ZumEnde();
            box.setSelText(QString(QChar(u'a' + i % 26)));
            if (!box.SaveFile(konto + QStringLiteral("Text1.rtf"))) std::exit(1);
        });
        const Zeiten position = messen(laeufe, [&](int i) {
            WoLautStand::Stand s = geladen;
            s.richtig[1 + i % 26] += 1;
            s.anzahlRichtig += 1;
            WoLautStand::besuchSchreiben(lgd, geladen, s);
        });
        const Zeiten wortkette = messen(laeufe, [&](int) {
            Wortkette::Zaehler z;
            kette.laden(z);
            z.ketteBeenden(3);
            kette.speichern(z);
        });
        std::printf("%s:\n", wie);
        std::printf("  Geschichte speichern %.2f ms (langsamste %.1f), Tür der Lautposition %.2f ms (%.1f), "
                    "Tür der Wortkette %.2f ms (%.1f) (Median aus %d)\n",
                    geschichte.median, geschichte.langsamste, position.median, position.langsamste, wortkette.median,
                    wortkette.langsamste, laeufe);

        // The whole door: the window opened, the door clicked.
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
        const Zeiten tuer = zeiten(ms);
        std::printf("  Tür der Wortkette, Klick bis Menü: %.1f ms (langsamste %.1f, Median aus %zu)\n", tuer.median,
                    tuer.langsamste, ms.size());
        std::fflush(stdout);
    };

    runde("Ruhige Platte");
    if (!qEnvironmentVariableIsSet("KH_OHNE_LAST")) {
        Last last(ablage + QStringLiteral("-last"));
        std::this_thread::sleep_for(std::chrono::seconds(2));  // until the disk cache holds dirty pages
        runde("Platte unter Last");
        std::printf("  (Last: %lld MiB geschrieben%s)\n", last.geschriebenMiB(),
                    last.abgelaufen() ? ", nach 3 Minuten beendet: die letzten Zeiten ohne Last" : "");
    }
    QDir(ablage).removeRecursively();
    return 0;
}
