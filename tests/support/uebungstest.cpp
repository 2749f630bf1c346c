/*
 * Sets up the exercise tests and drives the real main menu the way a child would. einrichten()
 * must run first: it builds the test world, copies the store, makes 1a/Ben current, registers the
 * windows, counts menu activations and seeds the draws. anmelden() switches every exercise on in
 * the child's .lg0 record file, then picks the class and child by list clicks. kachel() opens an
 * exercise by clicking its tile. anmelden() and kachel() each save the sound log before the menu's
 * own clicks and restore it afterwards, so a test's log holds only what the exercise window
 * played. schliessen() unloads a window and waits until it is destroyed.
 */
#include "uebungstest.h"

#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <random>

#include "app/programmlauf.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "konto/satzdatei.h"
#include "core/uebungen.h"
#include "core/uebungsfenster.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "platform/klang.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace Uebungstest {

namespace {
// Reset to 0 by einrichten(), raised by Menüzähler and read by menüGezeigt().
int g_menüGezeigt = 0;

// Counts the menu's activations: the base sends Aktiviert after each Form_Activate.
class Menüzähler : public QObject {
protected:
    // Returns false, so every event still reaches its target; only Aktiviert events on the object
    // named "Haupt" are counted.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == Formular::Aktiviert && o->objectName() == QStringLiteral("Haupt")) ++g_menüGezeigt;
        return false;
    }
};

Formular* menü() { return Formular::holen(QStringLiteral("Haupt")); }

Bild* kachelBild(int n) { return menü()->findChild<Bild*>(QStringLiteral("imgÜbung(%1)").arg(n)); }

QString kontoDatei(const QString& klasse, const QString& kind) {
    // For example, klasse "1a" and kind "Ben" give DatenablagePfad + "Klassen\1a\Ben\Ben.lg0".
    return DatenablagePfad + QStringLiteral("Klassen\\%1\\%2\\%2.lg0").arg(klasse, kind);
}
}  // namespace

QString einrichten(const QTemporaryDir& tmp) {
    Testumgebung::einrichten(tmp);
    DatenablagePfad = Testumgebung::ablageKopieren(tmp);
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Ben");
    alleFensterRegistrieren();
    // The static pointer means the filter is installed once per process, even when einrichten()
    // runs again; otherwise each extra filter would count the same activation again.
    static Menüzähler* zähler = nullptr;
    if (!zähler) {
        zähler = new Menüzähler;
        qApp->installEventFilter(zähler);
    }
    g_menüGezeigt = 0;
    zufallSäen(42);
    return DatenablagePfad;
}

std::function<double()> gesaet(quint64 saat) {
    // Keeps the top 53 bits of a 64-bit draw (>> 11) and scales them by 2^-53, giving a value in
    // [0, 1): the largest draw gives (2^53-1)/2^53. The generator is held by shared_ptr, so every
    // copy of the returned function advances one shared sequence.
    return [g = std::make_shared<std::mt19937_64>(saat)] { return double((*g)() >> 11) * 0x1.0p-53; };
}

void zufallSäen(quint64 saat) { Uebungsfenster::zufallsquelleSetzen(gesaet(saat)); }

void zufallVorgeben(const QList<double>& zahlen, quint64 saat) {
    auto rest = std::make_shared<QList<double>>(zahlen);
    // The given numbers come first, in order, then the seeded sequence. For example, {0.5, 0.1}
    // gives 0.5, then 0.1, then seeded draws. The list is shared, so a number taken by one copy of
    // the function is gone for all copies.
    Uebungsfenster::zufallsquelleSetzen([rest, reihe = gesaet(saat)] { return rest->isEmpty() ? reihe() : rest->takeFirst(); });
}

int kachelVon(const QString& fenster) {
    for (int i = 1; i <= AnzahlUebungen; ++i)
        if (QString::fromUtf8(UebungNr(i).fenster) == fenster) return i;
    // 0 means no tile opens that window; kachel() rejects 0 through its range check.
    return 0;
}

bool anmelden(const QString& klasse, const QString& kind) {
    // Every exercise on for this child, as a teacher switches them on; a record already on keeps its bytes.
    const QString lg0 = kontoDatei(klasse, kind);
    try {
        Satzdatei d(lg0, 1);
        for (int i = 1; i <= AnzahlUebungen; ++i) {
            const Wert w = d.wert(i);
            // Only an empty record or a 0 becomes 1; any other value keeps its bytes. A
            // LaufzeitFehler from the record file makes anmelden() return false before the menu is
            // touched.
            if (w.istLeer() || w.gleich(0)) d.setWert(i, Wert::int16(1));
        }
    } catch (const LaufzeitFehler&) {
        return false;
    }
    const QList<Klang::Eintrag> vorher = Klang::protokoll();  // the menu's click sounds are not the test's
    Formular* h = menü();
    h->Show();
    auto* klassen = h->findChild<QListWidget*>(QStringLiteral("List1"));
    if (klassen && klassen->count() == 0)
        if (auto* namen = h->findChild<Bild*>(QStringLiteral("Namen"))) namen->MouseDown();
    // The result of these clicks is checked only at the end, through the current class and child.
    Testumgebung::klickeEintrag(klassen, klasse);
    auto* kinder = h->findChild<File*>(QStringLiteral("FileKind"));
    if (!kinder) return false;
    Testumgebung::klickeEintrag(kinder->List1, kind);
    Klang::protokollLeeren();
    for (const auto& e : vorher) Klang::protokollieren(e);
    // Succeeds only when both clicks took effect and tile 1 is visible within the menu.
    return AktuelleKlasse == klasse && AktuellesKind == kind && kachelBild(1) && kachelBild(1)->isVisibleTo(h);
}

Formular* kachel(int n) {
    Bild* k = n >= 1 && n <= AnzahlUebungen ? kachelBild(n) : nullptr;
    if (!k) return nullptr;
    // The menu's own sounds (list clicks, the tile's button sound) leave the log as it was before: a test
    // reads what the window played.
    const QList<Klang::Eintrag> vorher = Klang::protokoll();
    // anmelden() only checks tile 1, so tile n is checked again afterwards.
    if (!k->isVisible() && !anmelden(AktuelleKlasse, AktuellesKind)) return nullptr;
    if (!k->isVisible()) return nullptr;
    Klang::protokollLeeren();
    Testumgebung::klick(k);
    QList<Klang::Eintrag> neu = Klang::protokoll();
    // Only the first entry is dropped, and only when it is the button sound (case-insensitive
    // match).
    if (!neu.isEmpty() && neu.first().datei.endsWith(QStringLiteral("Knopf1.wav"), Qt::CaseInsensitive)) neu.removeFirst();
    Klang::protokollLeeren();
    for (const auto& e : vorher + neu) Klang::protokollieren(e);
    const QString name = QString::fromUtf8(UebungNr(n).fenster);
    Formular* f = nullptr;
    // The window is looked up again on every poll for up to 20 s, because it may only exist some
    // time after the click.
    const bool offen = QTest::qWaitFor([&] {
        f = Formular::finden(name);
        return f && f->istGeladen() && f->isVisible() && !f->öffnetSich();
    }, 20000);
    return offen ? f : nullptr;
}

int menüGezeigt() { return g_menüGezeigt; }

void schliessen(Formular* f) {
    QPointer<Formular> w(f);
    if (w && w->istGeladen()) w->Unload();
    // Polls at most 1000 times, 1 ms each, while a handler is still inside a wait. Deferred
    // destructions are then run, and QTRY_VERIFY waits for the QPointer to become null, which
    // happens once the window object is deleted.
    for (int i = 0; i < 1000 && Warten::tiefe() > 0; ++i) QTest::qWait(1);
    Formular::aufgeschobeneZerstoeren();
    QTRY_VERIFY(!w);
}

}  // namespace Uebungstest
