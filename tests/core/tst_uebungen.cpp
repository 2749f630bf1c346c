// The exercises' records and what is made of them: the menu's tiles, the teacher's switches and toolbar.
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/uebungen.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "teacher/einstallgemein.h"
#include "teacher/lehrerfenster.h"
#include "teacher/seitenknoepfe.h"
#include "testumgebung.h"

namespace {
// How many of the controls stand in each row, top to bottom, in the order of their numbers.
QList<int> reihen(QWidget* fenster, const QString& name) {
    QList<int> anzahl;
    int y = -1;
    for (int n = 1; n <= AnzahlUebungen; ++n) {
        auto* b = fenster->findChild<Bild*>(QStringLiteral("%1(%2)").arg(name).arg(n));
        if (!b) return {-n};
        const int oben = b->mapTo(fenster, QPoint()).y();
        if (oben != y) anzahl << 0;
        if (oben < y) return {-n};  // a row above the one before
        y = oben;
        ++anzahl.last();
    }
    return anzahl;
}
}  // namespace

class TstUebungen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
        CoreFensterRegistrieren();
        LehrerFensterRegistrieren();
    }

    // What the menu, the switches and the toolbar tell apart must differ from record to record.
    void datensaetzeEindeutig() {
        QSet<QString> fenster, seiten, keys, plaetze, bilder;
        for (int n = 1; n <= AnzahlUebungen; ++n) {
            const Uebung& u = UebungNr(n);
            QCOMPARE(u.nummer, n);
            QVERIFY2(*u.name && *u.schalter && *u.knopf.tooltip && *u.knopf.bild, u.fenster);
            fenster << QString::fromUtf8(u.fenster);
            seiten << QString::fromUtf8(u.knopf.seite);
            keys << QString::fromUtf8(u.knopf.key);
            bilder << QString::fromUtf8(u.bild);
            plaetze << QStringLiteral("%1.%2").arg(u.knopf.gruppe).arg(u.knopf.platz);
            // Groups 1 and 2 are the teacher area's own keys.
            QVERIFY2(u.knopf.gruppe >= 3, u.knopf.key);
        }
        for (const auto* s : {&fenster, &seiten, &keys, &bilder, &plaetze}) QCOMPARE(s->size(), AnzahlUebungen);
        QCOMPARE(UebungNr(0).nummer, 0);
        QCOMPARE(UebungNr(AnzahlUebungen + 1).nummer, 0);
    }

    // Every exercise's key stands once on the toolbar, after the teacher area's own, in group and place order.
    void leisteAusDenDatensaetzen() {
        QStringList keys;
        for (int i = 0; i < AnzahlSeitenknoepfe; ++i) {
            keys << QString::fromUtf8(SeitenknopfNr(i).key);
            if (i > 0) {
                const Seitenknopf &a = SeitenknopfNr(i - 1), &b = SeitenknopfNr(i);
                QVERIFY2(a.gruppe < b.gruppe || (a.gruppe == b.gruppe && a.platz < b.platz), b.key);
            }
        }
        QCOMPARE(keys.mid(0, 3), (QStringList{"Code", "Allgemein", "Pad"}));
        for (int n = 1; n <= AnzahlUebungen; ++n) {
            const Seitenknopf* k = SeitenknopfZuKey(UebungNr(n).knopf.key);
            QVERIFY2(k && QByteArray(k->seite) == UebungNr(n).knopf.seite, UebungNr(n).knopf.key);
            QCOMPARE(keys.count(QString::fromUtf8(k->key)), 1);
        }
    }

    // The tiles in three rows (five, four, four) and the switches in two (seven, six), each with its
    // record's tooltip and picture, the picture drawn by the build at both sizes.
    void kachelnUndSchalter() {
        Formular* haupt = Formular::holen(QStringLiteral("Haupt"));
        Formular* seite = Formular::holen(QStringLiteral("einstAllgemein"));
        QVERIFY(haupt && seite);
        QCOMPARE(reihen(haupt, QStringLiteral("imgÜbung")), (QList<int>{5, 4, 4}));
        QCOMPARE(reihen(seite, QStringLiteral("imgÜbung")), (QList<int>{7, 6}));
        QCOMPARE(reihen(seite, QStringLiteral("chkÜbung")), (QList<int>{7, 6}));
        const int gezeichnet = KunstbilderGezeichnet();
        for (int n = 1; n <= AnzahlUebungen; ++n) {
            const Uebung& u = UebungNr(n);
            auto* kachel = haupt->findChild<Bild*>(QStringLiteral("imgÜbung(%1)").arg(n));
            QCOMPARE(kachel->toolTip(), QString::fromUtf8(u.name));
            QCOMPARE(kachel->Picture().toImage(), Kunstbild(QString::fromUtf8(u.bild), QSize(184, 184)).toImage());
            for (const QString name : {QStringLiteral("imgÜbung(%1)"), QStringLiteral("chkÜbung(%1)")})
                QCOMPARE(seite->findChild<Bild*>(name.arg(n))->toolTip(), UebungSchalterTooltip(n));
            QCOMPARE(seite->findChild<Bild*>(QStringLiteral("imgÜbung(%1)").arg(n))->Picture().toImage(),
                     Kunstbild(QString::fromUtf8(u.bild), QSize(120, 120)).toImage());
        }
        QCOMPARE(KunstbilderGezeichnet(), gezeichnet);
        QCOMPARE(UebungSchalterTooltip(7), QStringLiteral("Wörter verwandeln 1"));
    }
};

QTEST_MAIN(TstUebungen)
#include "tst_uebungen.moc"
