// The template exercise, the one a new exercise is copied from: its window from its tile (opened by name
// while no record names it), its task with the waits shortened, its door back to the menu, and its teacher
// page inside the teacher window.
// A copy (tests/<folder>/tst_<name>.cpp) changes: the class and file names, the header, the registration
// function, the window's, page's and controls' names, and what its task does and stores.
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "exercises/vorlage/vorlage.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/pfade.h"
#include "teacher/lehrerseite.h"
#include "teacher/seitenknoepfe.h"
#include "../teacher/lehrerbedienung.h"
#include "testumgebung.h"
#include "uebungstest.h"

class TstVorlage : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // From its tile, as a child opens it, once a record names it.
    Vorlage* oeffnen() {
        if (Uebungstest::kachelVon(QStringLiteral("Vorlage")) > 0) return Uebungstest::öffnen<Vorlage>(QStringLiteral("Vorlage"));
        Formular* f = Formular::holen(QStringLiteral("Vorlage"));
        if (!f) return nullptr;
        f->Show();
        return dynamic_cast<Vorlage*>(f);
    }

private slots:
    void initTestCase() {
        QVERIFY(!Uebungstest::einrichten(tmp).isEmpty());
        VorlageRegistrieren();
        QVERIFY(Uebungstest::anmelden());
    }

    // Each press is praised and counted into the child's file, which an account made before the exercise
    // does not have; the door leads back to the menu.
    void knopfUndTuer() {
        const QString datei = Pfad::aufloesen(Vorlage::datei(QStringLiteral("1a"), QStringLiteral("Ben")));
        QFile::remove(datei);
        KindEinstellungen().setZahl(KindEinstellungen::Schriftart, 6);
        QPointer<Vorlage> w = oeffnen();
        QVERIFY(w);
        auto* kind = w->findChild<QLabel*>(QStringLiteral("lblKind"));
        QCOMPARE(kind->text(), QStringLiteral("Ben"));
        QCOMPARE(kind->font().family(), QStringLiteral("Comic Sans MS"));
        Klang::protokollLeeren();
        for (int i = 1; i <= 2; ++i) {
            Testumgebung::klick(w->findChild<Bild*>(QStringLiteral("imgKnopf")));
            QTRY_COMPARE(w->gedrueckt(), i);
        }
        QCOMPARE(Testumgebung::gespielt(QStringLiteral("richtig.wav")), 2);
        QCOMPARE(Testumgebung::leseDatei(datei), Satz::kodiereWert(Wert::int16(2)));  // record 1, a tagged 16-bit 2
        const int menü = Uebungstest::menüGezeigt();
        Testumgebung::klick(w->findChild<Bild*>(QStringLiteral("imgende")));
        QTRY_VERIFY(!w || !w->istGeladen());
        QCOMPARE(Testumgebung::gespielt(QStringLiteral("Tür.wav")), 1);
        QCOMPARE(Uebungstest::menüGezeigt(), menü + 1);
    }

    // The page shows the chosen child's name and font as its files say when it opens.
    void seite() {
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Ben")).setZahl(KindEinstellungen::Schriftart, 4);
        Formular* lehrer = Formular::holen(QStringLiteral("einst0"));
        QVERIFY(lehrer);
        lehrer->Show();
        Lehrerbedienung::waehleKlasse(QStringLiteral("1a"));
        Lehrerbedienung::waehleKind(QStringLiteral("Ben"));
        Formular* seite = nullptr;
        if (const Seitenknopf* k = SeitenknopfZuKey("Vorlage")) {
            Lehrerbedienung::taste(k->key);
            seite = Formular::finden(QStringLiteral("einstVorlage"));
        } else {
            seite = LehrerSeiteZeigen(QStringLiteral("einstVorlage"));
        }
        QVERIFY(seite && seite->isVisible());
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblKind"))->text(), QStringLiteral("Ben"));
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblSchrift"))->text(), QStringLiteral("Grundschrift"));
        lehrer->Unload();
    }
};

QTEST_MAIN(TstVorlage)
#include "tst_vorlage.moc"
