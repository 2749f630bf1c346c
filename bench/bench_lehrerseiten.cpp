// What a teacher waits for when looking through a class's statistics: on a copy of a store, a class of 25
// children is made; in the teacher window each of the 13 exercises' pages is opened from its toolbar key
// and then shown for every child in turn by choosing the child in the accounts page (which loads the open
// page anew for that child): 13 x 25 = 325 openings, each painted before the next. Prints the time of all
// openings per round and their median. Built against an older tree too, it gives the figures to compare
// (run the two one after the other, a few times).
//   bench_lehrerseiten STORE [ROUNDS]   (e.g. build/teststore 5; offscreen unless KH_BENCH_ANZEIGE=1)
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "demoablage.h"
#include "app/programmlauf.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "platform/anwendung.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "teacher/einst0.h"
#if __has_include("konto/kinderkonto.h")
#include "konto/kinderkonto.h"
#else
#include "teacher/kinderkonto.h"
#endif

namespace {

constexpr int kKinder = 25;
// The exercises' keys of the teacher window's toolbar.
const char* const kSeiten[] = {"Texte",   "Unterscheiden", "Nachspuren", "Durchgliedern", "Memory", "Raduzuz",    "Verwandeln1",
                               "Lesen",   "AnlautVgl",     "Verwandeln2", "Mails",         "Blitzlesen", "Wohoerstdu"};

void abarbeiten() {
    // The page's paint and what the opening left queued, as the event loop does before the next click.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("KH_BENCH_ANZEIGE")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Anwendung app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "Aufruf: bench_lehrerseiten ABLAGE [RUNDEN]\n");
        return 2;
    }
    const int runden = a.size() > 2 ? std::max(1, a[2].toInt()) : 3;
    Meldung::testModus(true);
    QTemporaryDir tmp;
    Demo::ablageKopieren(a[1], tmp);
    const QString klasse = QStringLiteral("Klasse25");
    if (!KlasseAnlegen(klasse)) return 1;
    for (int i = 1; i <= kKinder; ++i)
        if (KinderKontoAnlegen(klasse, QStringLiteral("Kind%1").arg(i, 2, 10, QLatin1Char('0'))) == KontoErgebnis::Fehler) return 1;

    alleFensterRegistrieren();
    auto* lehrer = dynamic_cast<einst0*>(Formular::holen(QStringLiteral("einst0")));
    if (!lehrer) return 1;
    lehrer->Show();
    abarbeiten();
    Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
    auto* klassen = konten ? konten->findChild<QListWidget*>(QStringLiteral("List1")) : nullptr;
    auto* kinder = konten ? konten->findChild<File*>(QStringLiteral("FileKind")) : nullptr;
    if (!klassen || !kinder) return 1;
    const QList<QListWidgetItem*> treffer = klassen->findItems(klasse, Qt::MatchExactly);
    if (treffer.isEmpty()) return 1;
    klassen->setCurrentItem(treffer.first());
    abarbeiten();
    if (kinder->ListCount() != kKinder) {
        std::fprintf(stderr, "the class shows %d children, not %d\n", kinder->ListCount(), kKinder);
        return 1;
    }

    std::vector<double> ms;
    for (int r = 0; r < runden; ++r) {
        kinder->Selection(0);
        abarbeiten();
        int kind = 0, schritt = 1;
        int oeffnungen = 0;
        QElapsedTimer uhr;
        uhr.start();
        for (const char* seite : kSeiten) {
            lehrer->Toolbar1_ButtonClick(QString::fromLatin1(seite));
            abarbeiten();
            ++oeffnungen;
            // Through the class and back again for the next page, so that each child shows once per page.
            for (int k = 1; k < kKinder; ++k) {
                kind += schritt;
                kinder->Selection(kind);
                abarbeiten();
                ++oeffnungen;
            }
            schritt = -schritt;
        }
        ms.push_back(uhr.nsecsElapsed() / 1e6);
        std::printf("round %d: %d openings in %.0f ms\n", r + 1, oeffnungen, ms.back());
        std::fflush(stdout);
        lehrer->Toolbar1_ButtonClick(QStringLiteral("Allgemein"));  // the next round starts on another page
        abarbeiten();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%d page openings: median %.0f ms of %d rounds\n", int(std::size(kSeiten)) * kKinder, ms[ms.size() / 2], runden);
    return 0;
}
