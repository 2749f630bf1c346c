// The start-up benchmark's probes: each window reports its first paint, and its first answer only once the
// event loop is free after its activation; a window made anew reports anew.
#include <QPointer>
#include <QtTest>

#include "platform/formular.h"
#include "platform/messpunkt.h"
#include "platform/warten.h"

namespace {
QStringList g_meldungen;

// Waits, as windows do, until the window has reported its paint (or for at most a second).
void wartenBisGemalt(const QString& fenster) {
    for (int i = 0; i < 100 && !g_meldungen.contains(QStringLiteral("gemalt ") + fenster); ++i) Warten::mitEreignissen(1);
}

// A window whose activation waits, as many windows' activations do.
class Wartend : public Formular {
public:
    Wartend() : Formular(QStringLiteral("Wartend")) { resize(200, 100); }
    bool aktiviert = false;

protected:
    void Form_Activate() override {
        wartenBisGemalt(objectName());
        aktiviert = true;
    }
};

// Of a size no other object here has, so that a new one is likely to lie where an earlier one went.
class Gross : public Formular {
public:
    Gross() : Formular(QStringLiteral("Neu")) { resize(200, 100); }
    char platz[5000] = {};
};

QPointer<Wartend> g_wartend;
bool g_beiAntwortAktiviert = false;

void empfangen(const QString& art, const QString& fenster, qint64) {
    if (art == QLatin1String("antwortet") && g_wartend) g_beiAntwortAktiviert = g_wartend->aktiviert;
    g_meldungen << art + QLatin1Char(' ') + fenster;
}

int anzahl(const QString& meldung) { return int(g_meldungen.count(meldung)); }
}  // namespace

class TstMesspunkt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("KH_ZEITFAKTOR")) Warten::setZeitfaktor(0.01);
        Messpunkt::setEmpfaenger(empfangen);
    }

    // Painted while its activation still waits: the answer comes after the activation, once.
    void antwortNachDerAktivierung() {
        g_meldungen.clear();
        g_wartend = new Wartend;
        g_wartend->Show();
        QCOMPARE(g_meldungen, QStringList{QStringLiteral("gemalt Wartend")});  // during the wait
        QTRY_COMPARE(anzahl(QStringLiteral("antwortet Wartend")), 1);
        QVERIFY(g_beiAntwortAktiviert);
        g_wartend->Unload();
        QTRY_VERIFY(!g_wartend);
    }

    // A wait that runs when the window has painted holds its answer back until it ends; painting and
    // activating again report nothing more.
    void antwortNachDerWarte() {
        g_meldungen.clear();
        QPointer<Formular> f = new Formular(QStringLiteral("Fenster"));
        f->resize(200, 100);
        f->Show();
        wartenBisGemalt(QStringLiteral("Fenster"));
        QVERIFY(g_meldungen.contains(QStringLiteral("gemalt Fenster")));
        QVERIFY(!g_meldungen.contains(QStringLiteral("antwortet Fenster")));
        QTRY_COMPARE(anzahl(QStringLiteral("antwortet Fenster")), 1);
        f->Hide();
        f->Show();
        f->repaint();
        QTest::qWait(20);
        QCOMPARE(g_meldungen, (QStringList{QStringLiteral("gemalt Fenster"), QStringLiteral("antwortet Fenster")}));
        f->Unload();
        QTRY_VERIFY(!f);
    }

    // Windows made one after the other each report, also where one lies at an earlier one's address.
    void jedesNeueFensterMeldet() {
        g_meldungen.clear();
        QSet<const void*> adressen;
        for (int i = 0; i < 3; ++i) {
            QPointer<Formular> f = new Gross;
            adressen.insert(f.data());
            f->Show();
            QTRY_COMPARE(anzahl(QStringLiteral("antwortet Neu")), i + 1);
            f->Unload();
            QTRY_VERIFY(!f);
        }
        QCOMPARE(anzahl(QStringLiteral("gemalt Neu")), 3);
        if (adressen.size() == 3) QSKIP("no window was made where an earlier one had been");
    }
};

QTEST_MAIN(TstMesspunkt)
#include "tst_messpunkt.moc"
