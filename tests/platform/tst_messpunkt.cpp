// The start-up benchmarks' probes: each window reports its first paint, and its first answer only once the
// event loop is free after its activation; a window made anew reports anew. Where the controls lie that a
// benchmark clicks is reported after each click.
#include <QListWidget>
#include <QPointer>
#include <QtTest>
#include <map>

#include "platform/formular.h"
#include "platform/messpunkt.h"
#include "platform/warten.h"

namespace {
QStringList g_meldungen;
int g_orte = 0;  // lists of places reported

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
    if (art == QLatin1String("orte")) {
        ++g_orte;
        return;
    }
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

    // Only the visible controls a benchmark clicks, in screen coordinates; a list's visible rows one by
    // one; a list control's inner list, which bears the class list's name, is no second entry.
    void orteDerSteuerelemente() {
        QPointer<Formular> fp = new Formular(QStringLiteral("Haupt"));
        Formular& f = *fp;
        f.setGeometry(50, 60, 300, 200);
        auto* klassen = new QListWidget(&f);
        klassen->setObjectName(QStringLiteral("List1"));
        klassen->setGeometry(10, 10, 120, 100);
        for (int i = 0; i < 30; ++i) klassen->addItem(QStringLiteral("Klasse %1").arg(i));
        auto* kinder = new QWidget(&f);
        kinder->setObjectName(QStringLiteral("FileKind"));
        kinder->setGeometry(140, 10, 120, 100);
        auto* innen = new QListWidget(kinder);
        innen->setObjectName(QStringLiteral("List1"));
        innen->setGeometry(0, 0, 120, 100);
        innen->addItem(QStringLiteral("Anna"));
        for (const char* name : {"imgÜbung(2)", "imgÜbung(3)", "Label2"}) {
            auto* w = new QWidget(&f);
            w->setObjectName(QString::fromUtf8(name));
            w->setGeometry(10, 120, 40, 40);
        }
        f.findChild<QWidget*>(QStringLiteral("imgÜbung(3)"))->hide();
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        std::map<QString, QRect> orte;
        for (const QString& z : Messpunkt::orte()) {
            const QStringList t = z.split(QLatin1Char(' '));
            QCOMPARE(t.size(), 7);
            QCOMPARE(t[0] + t[1], QStringLiteral("KH-ORTHaupt"));
            QVERIFY2(!orte.count(t[2]), qPrintable(z));
            orte[t[2]] = QRect(t[3].toInt(), t[4].toInt(), t[5].toInt(), t[6].toInt());
        }
        const QPoint o = f.mapToGlobal(QPoint(0, 0));
        QCOMPARE(orte[QStringLiteral("imgÜbung(2)")], QRect(o + QPoint(10, 120), QSize(40, 40)));
        QCOMPARE(orte[QStringLiteral("List1")], QRect(o + QPoint(10, 10), QSize(120, 100)));
        QCOMPARE(orte[QStringLiteral("FileKind")], QRect(o + QPoint(140, 10), QSize(120, 100)));
        QVERIFY(orte[QStringLiteral("FileKind")].contains(orte[QStringLiteral("FileKind:0")]));
        QVERIFY(!orte.count(QStringLiteral("FileKind:1")));
        QVERIFY(!orte.count(QStringLiteral("imgÜbung(3)")));
        QVERIFY(!orte.count(QStringLiteral("Label2")));
        // The rows that show, one below the other; those scrolled out of sight are not there.
        QVERIFY(orte.count(QStringLiteral("List1:1")));
        QVERIFY(!orte.count(QStringLiteral("List1:29")));
        QVERIFY(orte[QStringLiteral("List1:1")].top() >= orte[QStringLiteral("List1:0")].bottom());
        for (const auto& [name, r] : orte)
            if (name.startsWith(QStringLiteral("List1:"))) QVERIFY2(orte[QStringLiteral("List1")].contains(r), qPrintable(name));

        // A click reports them again once it has been handled, once however many widgets it passed.
        QTRY_VERIFY(g_orte > 0);  // the window's first answer
        QTest::qWait(20);
        g_orte = 0;
        QTest::mouseClick(innen->viewport(), Qt::LeftButton, {}, innen->visualItemRect(innen->item(0)).center());
        QTRY_COMPARE(g_orte, 1);
        QTest::qWait(20);
        QCOMPARE(g_orte, 1);
        f.Unload();
        QTRY_VERIFY(!fp);
    }
};

QTEST_MAIN(TstMesspunkt)
#include "tst_messpunkt.moc"
