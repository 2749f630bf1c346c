// WortSuchen over a table of made words (found and not, both letter modes, ending in a blank or "*"),
// beside building the same forms and looking each up in a QHash of the words.
//   bench_wortsuchen [ROUNDS]     goal: within 1.5x of the QHash lookup
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <cstdio>

#include "exercises/words/kettenwoerterbuch.h"

namespace {
// Every letter of an entry at every place of its word, as a child makes them.
QStringList gemachteWoerter(const Wortkettenwörterbuch& wb) {
    QStringList l;
    for (int r = 1; r <= wb.anzahl(); ++r) {
        QString basis = wb.zeile(r).wort;
        basis.remove(QLatin1Char('*'));
        for (QChar b : wb.zeile(r).buchstaben) {
            const QChar c = b == QLatin1Char('*') ? QLatin1Char(' ') : b;
            for (int pos = 0; pos <= basis.size(); ++pos) {
                QString w = basis;
                if (pos == basis.size()) w += c;
                else w[pos] = c;
                l << w;
            }
        }
    }
    return l;
}

// The same forms, each looked up in a plain QHash.
int hashSuchen(const QHash<QString, int>& h, const QString& wort, int modus) {
    const auto stern = [](QString& f) {
        if (f.endsWith(QLatin1Char(' '))) {
            f.back() = QLatin1Char('*');
            return f;
        }
        return f + QLatin1Char('*');
    };
    int beste = 0;
    const auto pruefe = [&](const QString& f) {
        const int r = h.value(f);
        if (r && (!beste || r < beste)) beste = r;
    };
    QString f1 = wort;
    if (modus == Wortkettenwörterbuch::GrossUndKlein) {
        QString f2 = wort;
        f1[0] = Grossbuchstabe(f1[0]);
        if (f2[0] >= QLatin1Char('A') && f2[0] <= QLatin1Char('Z')) f2[0] = Kleinbuchstabe(f2[0]);
        const QString f3 = stern(f1), f4 = stern(f2);
        pruefe(f1);
        pruefe(f2);
        pruefe(f3);
        pruefe(f4);
    } else {
        const QString f3 = stern(f1);
        pruefe(f1);
        pruefe(f3);
    }
    return beste;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runden = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    double zeitWb = 0, zeitHash = 0;
    qint64 aufrufe = 0;
    for (int modus : {int(Wortkettenwörterbuch::GrossUndKlein), int(Wortkettenwörterbuch::NurGross)}) {
        Wortkettenwörterbuch wb;
        wb.WörterbuchAufbauen(modus);
        QHash<QString, int> h;
        for (int r = wb.anzahl(); r >= 1; --r) h.insert(wb.zeile(r).wort, r);
        const QStringList woerter = gemachteWoerter(wb);
        qint64 summeWb = 0, summeHash = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < runden; ++i)
            for (const QString& w : woerter) summeWb += wb.WortSuchen(w, modus);
        zeitWb += t.nsecsElapsed();
        t.restart();
        for (int i = 0; i < runden; ++i)
            for (const QString& w : woerter) summeHash += hashSuchen(h, w, modus);
        zeitHash += t.nsecsElapsed();
        if (summeWb != summeHash) {
            std::fprintf(stderr, "bench_wortsuchen: different rows found\n");
            return 1;
        }
        aufrufe += qint64(runden) * woerter.size();
    }
    std::printf("WortSuchen %.0f ns per call, QHash of the forms %.0f ns per call: %.2fx (goal <= 1.5x), %lld calls\n",
                zeitWb / aufrufe, zeitHash / aufrufe, zeitWb / zeitHash, static_cast<long long>(aufrufe));
    return 0;
}
