// The mailbox driven as children would: the own mail, sending into the slots of another child, the
// arrival message, reading, deleting, and what lands in the mail files and "Absender.abs".
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

#include "core/global.h"
#include "core/sprachausgabe.h"
#include "keyboard/schreibtastatur.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"
#include "platform/speichern.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"
#include "testumgebung.h"
#include "writing/lesebot.h"
#include "writing/mail.h"
#include "writing/postfach.h"

namespace {
QString konto(const QString& klasse, const QString& kind) {
    return DatenablagePfad + QStringLiteral("Klassen/%1/%2/").arg(klasse, kind);
}
QString datei(const QString& klasse, const QString& kind, int i) {
    return konto(klasse, kind) + QStringLiteral("Mail%1.rtf").arg(i);
}
QString klartext(const QString& klasse, const QString& kind, int i) { return Rtf::klartextDatei(datei(klasse, kind, i)); }

// Record satz of the sender file as bytes: its length prefix and its characters.
QByteArray absenderBytes(const QString& klasse, const QString& kind, int satz) {
    const QByteArray d = Testumgebung::leseDatei(konto(klasse, kind) + QStringLiteral("Absender.abs"));
    const QByteArray r = d.mid((satz - 1) * Satzlaenge, Satzlaenge);
    if (r.size() < 2) return QByteArray();
    return r.mid(2, quint8(r[0]) | quint8(r[1]) << 8);
}
QString absender(const QString& klasse, const QString& kind, int satz) {
    return Postfach::absender(klasse, kind, satz);
}

// Every file of an account with its bytes, to see that nothing changed.
QMap<QString, QByteArray> abbild(const QString& ordner) {
    QMap<QString, QByteArray> m;
    for (const QString& f : QDir(ordner).entryList(QDir::Files)) m[f] = Testumgebung::leseDatei(ordner + f);
    return m;
}

// What a person sees of a label: it shows, its whole text fits its rectangle, which lies within its frame,
// and nothing else shown there covers it.
bool ganzZuSehen(QLabel* l) {
    QWidget* rahmen = l->parentWidget();
    if (!l->isVisible() || l->heightForWidth(l->width()) > l->height() || !rahmen->rect().contains(l->geometry())) return false;
    for (QWidget* w : rahmen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != l && w->isVisible() && w->geometry().intersects(l->geometry())) return false;
    return true;
}

using Testumgebung::gespielt;
using Testumgebung::klick;
}  // namespace

class TstMail : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    int konten = 0;

    QString neuesKind(const QString& klasse = QStringLiteral("1a")) {
        const QString kind = QStringLiteral("Kind%1").arg(++konten);
        KinderKontoAnlegen(klasse, kind);
        return kind;
    }

    Mail* oeffnen(const QString& kind, const QString& klasse = QStringLiteral("1a")) {
        AktuelleKlasse = klasse;
        AktuellesKind = kind;
        auto* w = new Mail;
        w->Show();
        Warten::ereignisseVerarbeiten();
        return w;
    }
    void schliessen(Mail* w) {
        if (w->istGeladen()) w->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

    // The own mail opened and written with the computer's keyboard.
    void schreiben(Mail* w, const QString& text) {
        klick(w->imgText[0]);
        w->rtfText->setFocus();
        QTest::keyClicks(w->rtfText, text);
    }

    // The send dialog opened, a class and a child chosen by clicks ("" chooses none), and sent.
    void verschicken(Mail* w, const QString& klasse, const QString& kind) {
        klick(w->cmdSend);
        if (!klasse.isEmpty()) w->List1->setCurrentItem(w->List1->findItems(klasse, Qt::MatchExactly).value(0));
        if (!kind.isEmpty()) {
            QListWidgetItem* k = w->List2->findItems(kind, Qt::MatchExactly).value(0);
            QVERIFY(k);
            QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {}, w->List2->visualItemRect(k).center());
        }
        klick(w->cmdSend2);
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!DatenablagePfad.isEmpty(), "the small sample store was not generated");
        // a marker without its account folder, and markers that name no child
        for (const char* m : {"Geist._", "._"})
            Testumgebung::schreibeDatei(DatenablagePfad + QStringLiteral("Klassen/2b/") + QString::fromLatin1(m), QByteArray());
    }

    void init() {
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
        Sprache::protokollLeeren();
    }

    // Right after activation no mail is open: keys, the door and Ja store nothing. Then mail 0 is typed,
    // kept over a second click on its icon, and stored by the door.
    void eigeneMail() {
        const QString kind = neuesKind();
        const QByteArray leer = Testumgebung::leseDatei(datei("1a", kind, 0));
        Mail* w = oeffnen(kind);
        QCOMPARE(w->OffeneMail, -1);
        QCOMPARE(w->rtfText->BackColor(), QColor(192, 255, 255));
        QVERIFY(!w->cmdSend->isVisible());
        QVERIFY(!w->pad->frmPad2->isVisible());
        klick(w->pad->PadKnopf);
        QVERIFY(w->pad->frmPad->isVisible());
        QCOMPARE(w->pad->frmPad2->geometry(), QRect(714, 257, 81, 79));  // beside the text box, not on it
        QVERIFY(!w->pad->frmPad2->geometry().intersects(w->rtfText->geometry()));
        klick(w->pad->Taste[16]);  // a
        w->rtfText->setFocus();
        QTest::keyClicks(w->rtfText, QStringLiteral("b"));
        QCOMPARE(w->rtfText->Text(), QString());
        klick(w->cmdMüll);
        QVERIFY(w->frmLöschen->isVisible());
        QCOMPARE(gespielt(QStringLiteral("maillöschen.wav")), 1);
        klick(w->cmdLöschenJa);
        QVERIFY(!w->frmLöschen->isVisible());
        QCOMPARE(gespielt(QStringLiteral("knopf2.wav")), 1);
        QCOMPARE(Testumgebung::leseDatei(datei("1a", kind, 0)), leer);
        klick(w->pad->PadKnopf);

        schreiben(w, QStringLiteral("Hallo"));
        QCOMPARE(w->OffeneMail, 0);
        QCOMPARE(w->rtfText->BackColor(), QColor(Qt::white));
        QVERIFY(w->cmdSend->isVisible());
        klick(w->imgText[0]);
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Hallo"));
        QCOMPARE(klartext("1a", kind, 0), QStringLiteral("Hallo"));
        QTest::keyClicks(w->rtfText, QStringLiteral(" Welt"));
        klick(w->imgende);
        QVERIFY(!w->istGeladen());
        QCOMPARE(klartext("1a", kind, 0), QStringLiteral("Hallo Welt"));
        schliessen(w);

        // the door without a mail open stores nothing; a close by the window system stores as the door does
        w = oeffnen(kind);
        Testumgebung::schreibeDatei(datei("1a", kind, 0), leer);
        klick(w->imgende);
        QCOMPARE(Testumgebung::leseDatei(datei("1a", kind, 0)), leer);
        schliessen(w);
        w = oeffnen(kind);
        schreiben(w, QStringLiteral("zu"));
        w->close();
        QVERIFY(!w->istGeladen());
        QCOMPARE(klartext("1a", kind, 0), QStringLiteral("zu"));
        schliessen(w);
    }

    // Ja while the own mail is open clears it.
    void eigeneMailLeeren() {
        const QString kind = neuesKind();
        Mail* w = oeffnen(kind);
        schreiben(w, QStringLiteral("weg"));
        klick(w->cmdMüll);
        klick(w->cmdLöschenJa);
        QCOMPARE(w->rtfText->Text(), QString());
        QCOMPARE(klartext("1a", kind, 0), QString());
        QCOMPARE(w->OffeneMail, 0);
        QCOMPARE(w->rtfText->BackColor(), QColor(Qt::white));
        schliessen(w);
    }

    void senden_data() {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("kind");       // "new": a fresh account of the class
        QTest::addColumn<QList<int>>("belegt");  // slots filled before
        QTest::addColumn<QString>("meldung");    // %1 the child, %2 the class
        QTest::addColumn<int>("platz");          // 0: nothing written
        QTest::newRow("lowest free slot") << "2b" << "new" << QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}
                                          << "Deine Mail wurde erfolgreich an %1 (%2) verschickt." << 3;
        QTest::newRow("empty mailbox") << "2b" << "new" << QList<int>{} << "Deine Mail wurde erfolgreich an %1 (%2) verschickt." << 1;
        QTest::newRow("full") << "2b" << "new" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                              << "Der Postkasten von %1 (%2) ist voll." << 0;
        QTest::newRow("full sample child") << "2b" << "Paul" << QList<int>{} << "Der Postkasten von %1 (%2) ist voll." << 0;
        QTest::newRow("stale marker") << "2b" << "Geist" << QList<int>{} << "Die Mail konnte nicht an %1 (%2) verschickt werden." << 0;
        QTest::newRow("no class") << "" << "" << QList<int>{} << "Du hast keine Klasse ausgewählt." << 0;
        QTest::newRow("class without children") << "3c" << "" << QList<int>{} << "Du hast kein Kind ausgewählt." << 0;
        QTest::newRow("no child chosen") << "2b" << "" << QList<int>{} << "Du hast kein Kind ausgewählt." << 0;
    }
    void senden() {
        QFETCH(QString, klasse);
        QFETCH(QString, kind);
        QFETCH(QList<int>, belegt);
        QFETCH(QString, meldung);
        QFETCH(int, platz);
        if (kind == QLatin1String("new")) kind = neuesKind(klasse);
        for (int i : belegt) {
            Testumgebung::schreibeDatei(datei(klasse, kind, i), "{\\rtf1 alt}");
            QVERIFY(Postfach::absenderSchreiben(klasse, kind, i, QStringLiteral("alt %1").arg(i)));
        }
        const QString empfaenger = kind.isEmpty() ? QString() : konto(klasse, kind);
        const auto vorher = kind.isEmpty() ? QMap<QString, QByteArray>() : abbild(empfaenger);
        const QString sender = neuesKind();
        Mail* w = oeffnen(sender);
        schreiben(w, QStringLiteral("Hallo Post"));
        Klang::protokollLeeren();
        verschicken(w, klasse, kind);
        QCOMPARE(w->lblMeldung->text(), meldung.contains(QLatin1Char('%')) ? meldung.arg(kind, klasse) : meldung);
        QVERIFY(w->frmMeldung->isVisible());
        QCOMPARE(w->cmdSendEnde->isVisible(), platz > 0);
        QCOMPARE(w->cmdMeldungEnde->isVisible(), platz == 0);
        QCOMPARE(gespielt(QStringLiteral("richtig.wav")), platz > 0 ? 1 : 0);
        QCOMPARE(gespielt(QStringLiteral("falsch.wav")), platz > 0 ? 0 : 1);
        if (platz) {
            QCOMPARE(Testumgebung::leseDatei(datei(klasse, kind, platz)), Testumgebung::leseDatei(datei("1a", sender, 0)));
            QCOMPARE(klartext(klasse, kind, platz), QStringLiteral("Hallo Post"));
            QCOMPARE(absender(klasse, kind, platz), QStringLiteral("Diese Mail ist von: %1 / Klasse: 1a").arg(sender));
            QCOMPARE(absender(klasse, kind, Postfach::FlagSatz), QStringLiteral("ja"));
            for (int i : belegt) QCOMPARE(absender(klasse, kind, i), QStringLiteral("alt %1").arg(i));
            klick(w->cmdSendEnde);
            QVERIFY(!w->frmSend->isVisible());
        } else {
            if (!empfaenger.isEmpty()) QCOMPARE(abbild(empfaenger), vorher);
            QVERIFY(!QFileInfo::exists(konto("2b", "Geist")));
            klick(w->cmdMeldungEnde);
            QVERIFY(w->frmSend->isVisible());
            QVERIFY(!w->frmMeldung->isVisible());
        }
        QCOMPARE(klartext("1a", sender, 0), QStringLiteral("Hallo Post"));  // sending keeps the own mail
        schliessen(w);
    }

    // Two workstations: the slot found free is taken before the copy, so the mail goes to the next one;
    // a sender file that cannot be written takes the copy back.
    void gleichzeitig_data() {
        QTest::addColumn<bool>("absenderKaputt");
        QTest::addColumn<int>("platz");
        QTest::newRow("slot taken meanwhile") << false << 2;
        QTest::newRow("sender file unwritable") << true << 0;
    }
    void gleichzeitig() {
        QFETCH(bool, absenderKaputt);
        QFETCH(int, platz);
        const QString sender = neuesKind();
        Testumgebung::schreibeDatei(datei("1a", sender, 0), "{\\rtf1 meine}");
        const QString kind = neuesKind(QStringLiteral("2b"));
        if (absenderKaputt) {
            QFile::remove(konto("2b", kind) + QStringLiteral("Absender.abs"));
            QDir().mkpath(konto("2b", kind) + QStringLiteral("Absender.abs"));
        }
        bool andererDa = absenderKaputt;
        const auto s = Postfach::senden("1a", sender, "2b", kind, [&](int i) {
            if (!andererDa) Testumgebung::schreibeDatei(datei("2b", kind, i), "{\\rtf1 andere}");
            andererDa = true;
        });
        QCOMPARE(s.ergebnis, platz ? Postfach::Ergebnis::Verschickt : Postfach::Ergebnis::Fehler);
        QCOMPARE(s.platz, platz);
        if (platz) {
            QCOMPARE(Testumgebung::leseDatei(datei("2b", kind, 1)), QByteArray("{\\rtf1 andere}"));
            QCOMPARE(Testumgebung::leseDatei(datei("2b", kind, 2)), QByteArray("{\\rtf1 meine}"));
            QCOMPARE(absender("2b", kind, 2), Postfach::absenderzeile("1a", sender));
        } else {
            QVERIFY(!QFileInfo::exists(datei("2b", kind, 1)));
        }
    }

    // What a send or a delete cut off half way leaves: a sender line without its mail. The mailbox shows
    // neither a mail nor a notice for it and clears the line as it opens; a mail that is there keeps its line.
    void zeileOhneMail_data() {
        QTest::addColumn<bool>("flag");    // a send: line and flag written, its mail not yet there
        QTest::addColumn<bool>("andere");  // a mail already seen in slot 1
        QTest::newRow("send cut off") << true << false;
        QTest::newRow("delete cut off, another mail there") << false << true;
    }
    void zeileOhneMail() {
        QFETCH(bool, flag);
        QFETCH(bool, andere);
        const QString kind = neuesKind(QStringLiteral("2b"));
        const QString mia = QStringLiteral("Diese Mail ist von: Mia / Klasse: 2b");
        if (andere) {
            Testumgebung::schreibeDatei(datei("2b", kind, 1), "{\\rtf1 alt}");
            QVERIFY(Postfach::absenderSchreiben("2b", kind, 1, mia));
        }
        QVERIFY(Postfach::absenderSchreiben("2b", kind, 2, QStringLiteral("Diese Mail ist von: Tom / Klasse: 1a")));
        if (flag) QVERIFY(Postfach::absenderSchreiben("2b", kind, Postfach::FlagSatz, QStringLiteral("ja")));
        Klang::protokollLeeren();
        Mail* w = oeffnen(kind, QStringLiteral("2b"));
        for (int i = 1; i <= Postfach::Plaetze; ++i) QCOMPARE(w->imgText[i]->isVisible(), andere && i == 1);
        QCOMPARE(w->lblMeldung->text(), QStringLiteral("Du hast keine neue Mail erhalten."));
        QCOMPARE(gespielt(QStringLiteral("neuemail.wav")), 0);
        QCOMPARE(absenderBytes("2b", kind, 2), QByteArray());
        QCOMPARE(absender("2b", kind, Postfach::FlagSatz), QString());
        if (andere) {
            klick(w->cmdSendEnde);
            klick(w->imgText[1]);
            QCOMPARE(w->lblAbsender->text(), mia);
        }
        schliessen(w);
    }

    // The recipient's folder takes no mail: another computer holds it past the wait, or another account made
    // it under umask 022 and this one may not write there. The box says why below its message and nothing
    // lands there; once the folder is free, the same mail goes.
    void empfaengerGesperrt_data() { Testumgebung::Unbeschreibbar::faelle(); }
    void empfaengerGesperrt() {
        QFETCH(bool, fremdesKonto);
        if (fremdesKonto && ::geteuid() != 0) QSKIP("acting as two accounts of one group needs root");
        const QString kind = neuesKind(QStringLiteral("2b"));
        const QString sender = neuesKind();
        Testumgebung::Unbeschreibbar ort(konto("2b", kind), fremdesKonto);
        QVERIFY(ort.ok());
        // the sender's folder is this workstation's account's own
        if (fremdesKonto) QVERIFY(Testumgebung::alsFremdesKonto(konto("1a", sender), 4002, 4000));
        const auto vorher = abbild(konto("2b", kind));
        Mail* w = oeffnen(sender);
        schreiben(w, QStringLiteral("Hallo"));
        {
            const auto als = ort.als();
            QVERIFY(!als || als->ok);
            verschicken(w, QStringLiteral("2b"), kind);
        }
        QCOMPARE(w->lblMeldung->text(), QStringLiteral("Die Mail konnte nicht an %1 (2b) verschickt werden.").arg(kind));
        const QString grund = w->lblGrund->text();
        // the send can be tried again once another computer is done; a folder's rights need an administrator
        QVERIFY2(grund.startsWith(ort.ursache()) && grund.endsWith(Speichern::bitteNochmal()) != fremdesKonto, qPrintable(grund));
        QVERIFY(ganzZuSehen(w->lblGrund));
        QCOMPARE(gespielt(QStringLiteral("falsch.wav")), 1);
        QCOMPARE(Meldung::protokoll().size(), 0);
        QCOMPARE(abbild(konto("2b", kind)), vorher);
        ort.freigeben();
        klick(w->cmdMeldungEnde);
        verschicken(w, QStringLiteral("2b"), kind);
        QCOMPARE(w->lblMeldung->text(), QStringLiteral("Deine Mail wurde erfolgreich an %1 (2b) verschickt.").arg(kind));
        QCOMPARE(w->lblGrund->text(), QString());
        QCOMPARE(klartext("2b", kind, 1), QStringLiteral("Hallo"));
        QCOMPARE(absender("2b", kind, 1), Postfach::absenderzeile(QStringLiteral("1a"), sender));
        schliessen(w);
    }

    // Sending to oneself; the lever shows the icon and the arrival message once, then no new mail.
    void anSichSelbst() {
        const QString kind = neuesKind();
        Mail* w = oeffnen(kind);
        QCOMPARE(w->lblMeldung->text(), QStringLiteral("Du hast keine neue Mail erhalten."));
        QVERIFY(w->frmSend->isVisible() && w->frmMeldung->isVisible());
        klick(w->cmdSendEnde);
        schreiben(w, QStringLiteral("an mich"));
        verschicken(w, QStringLiteral("1a"), kind);
        QVERIFY(!w->imgText[1]->isVisible());
        Klang::protokollLeeren();
        klick(w->imgNeu);
        QCOMPARE(gespielt(QStringLiteral("hebel.wav")), 1);
        QVERIFY(w->imgText[1]->isVisible());
        QCOMPARE(w->lblMeldung->text(), QStringLiteral("Du hast mindestens eine neue Mail erhalten."));
        QVERIFY(w->imgMeldung->zeigt(w->vorlageLetter[1]->Picture()));
        QCOMPARE(gespielt(QStringLiteral("neuemail.wav")), 1);
        QCOMPARE(absender("1a", kind, Postfach::FlagSatz), QString());
        klick(w->imgNeu);
        QCOMPARE(w->lblMeldung->text(), QStringLiteral("Du hast keine neue Mail erhalten."));
        QVERIFY(w->imgMeldung->zeigt(w->vorlageLetter[0]->Picture()));
        QCOMPARE(gespielt(QStringLiteral("neuemail.wav")), 1);
        schliessen(w);
    }

    // Lea's received mails: opening one stores the own mail once, shows it locked with its sender; deleting
    // it frees file and record.
    void empfangeneMail() {
        const QString lea = QStringLiteral("Lea");
        Mail* w = oeffnen(lea);
        for (int i = 1; i <= 10; ++i) QCOMPARE(w->imgText[i]->isVisible(), i <= 3);
        schreiben(w, QStringLiteral("neu"));
        klick(w->imgText[2]);
        QCOMPARE(klartext("1a", lea, 0), QStringLiteral("neu"));
        QCOMPARE(w->OffeneMail, 2);
        QCOMPARE(w->rtfText->BackColor(), QColor(192, 255, 255));
        QVERIFY(w->rtfText->Locked());
        QVERIFY(!w->cmdSend->isVisible());
        QCOMPARE(w->lblAbsender->text(), QStringLiteral("Diese Mail ist von: Jürgen Größer / Klasse: Bärengruppe"));
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Ich habe einen Hund. Er heißt Bello."));
        // the on-screen keys do not write into a received mail; another received mail stores nothing
        w->pad->Taste_MouseDown(16);
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Ich habe einen Hund. Er heißt Bello."));
        Testumgebung::schreibeDatei(datei("1a", lea, 0), "unberuehrt");
        klick(w->imgText[3]);
        QCOMPARE(Testumgebung::leseDatei(datei("1a", lea, 0)), QByteArray("unberuehrt"));
        QCOMPARE(w->lblAbsender->text(), QStringLiteral("Diese Mail ist von: Mia / Klasse: 2b"));

        klick(w->cmdMüll);
        klick(w->cmdLöschenJa);
        QVERIFY(!QFileInfo::exists(datei("1a", lea, 3)));
        QCOMPARE(absenderBytes("1a", lea, 3), QByteArray());
        QCOMPARE(absender("1a", lea, 2), QStringLiteral("Diese Mail ist von: Jürgen Größer / Klasse: Bärengruppe"));
        QVERIFY(!w->imgText[3]->isVisible());
        QVERIFY(!w->imgKreis->isVisible());
        QCOMPARE(w->lblAbsender->text(), QString());
        QCOMPARE(w->rtfText->Text(), QString());
        QCOMPARE(w->OffeneMail, -1);
        QVERIFY(w->rtfText->Locked());
        // Nein keeps the mail
        klick(w->imgText[1]);
        klick(w->cmdMüll);
        klick(w->cmdLöschenNein);
        QVERIFY(QFileInfo::exists(datei("1a", lea, 1)));
        // the robot closes the panels and reads what is selected
        klick(w->cmdMüll);
        w->rtfText->setSelStart(0);
        w->rtfText->setSelLength(5);
        klick(w->lesebot->cmdGliedern);
        QVERIFY(!w->frmLöschen->isVisible());
        QCOMPARE(Sprache::protokoll().value(0).text, QStringLiteral("hallo "));
        schliessen(w);
    }

    // The sender line goes into its record as code page 1252 bytes, cut to the 126 bytes a record holds.
    void absenderzeile_data() {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("umlauts") << "Bärengruppe" << "Jürgen"
                                 << QByteArray("Diese Mail ist von: J\xfcrgen / Klasse: B\xe4rengruppe");
        const QString lang(110, QLatin1Char('x'));
        QTest::newRow("over-long") << lang << "Ole"
                                   << QByteArray("Diese Mail ist von: Ole / Klasse: ") + QByteArray(126 - 34, 'x');
    }
    void absenderzeile() {
        QFETCH(QString, klasse);
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        Testumgebung::schreibeDatei(datei(klasse, kind, 0), "{\\rtf1 Hallo}");
        const QString empfaenger = neuesKind(QStringLiteral("2b"));
        const auto s = Postfach::senden(klasse, kind, "2b", empfaenger);
        QCOMPARE(s.ergebnis, Postfach::Ergebnis::Verschickt);
        QCOMPARE(absenderBytes("2b", empfaenger, 1), bytes);
        QCOMPARE(absender("2b", empfaenger, Postfach::FlagSatz), QStringLiteral("ja"));
    }

    // Other children's sender files may hold anything; the child list leaves out markers of no child.
    void schlechteEingaben() {
        const QString kind = neuesKind();
        QByteArray d;
        d += Satz::kodiereWert(Wert::int16(5));                        // a tagged number
        d += QByteArray("\xc8\x00", 2) + QByteArray(126, 'y');         // a length past its record
        d += Satz::kodiereText(QStringLiteral("Diese Mail ist von: A / Klasse: B"));
        Testumgebung::schreibeDatei(konto("1a", kind) + QStringLiteral("Absender.abs"), d);
        QCOMPARE(absender("1a", kind, 1), QString());
        QCOMPARE(absender("1a", kind, 2), QString());
        QCOMPARE(absender("1a", kind, 3), QStringLiteral("Diese Mail ist von: A / Klasse: B"));
        QCOMPARE(absender("1a", kind, 11), QString());

        Mail* w = oeffnen(kind);
        klick(w->cmdSendEnde);
        schreiben(w, QStringLiteral("x"));
        klick(w->cmdSend);
        w->List1->setCurrentItem(w->List1->findItems(QStringLiteral("2b"), Qt::MatchExactly).value(0));
        QVERIFY(gespielt(QStringLiteral("Knopf1.wav")));
        QStringList kinder;
        for (int i = 0; i < w->List2->count(); ++i) kinder << w->List2->item(i)->text();
        QVERIFY(kinder.contains(QStringLiteral("Geist")));
        QVERIFY(!kinder.contains(QString()));
        QVERIFY(kinder.contains(QStringLiteral("Finn")));
        QCOMPARE(w->List2->selectedItems().size(), 0);
        // No to the print question prints nothing
        Meldung::protokollLeeren();
        Meldung::antwortenVorgeben({vbNo});
        klick(w->Print);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().text, QStringLiteral("Soll der aktuelle Text wirklich gedruckt werden?"));
        QVERIFY(!w->frmSend->isVisible());
        schliessen(w);
    }

    // Finn has a mail not announced yet; Mehmet writes in capitals only with font 3.
    void musterkinder() {
        Mail* w = oeffnen(QStringLiteral("Finn"), QStringLiteral("2b"));
        QCOMPARE(w->lblMeldung->text(), QStringLiteral("Du hast mindestens eine neue Mail erhalten."));
        QCOMPARE(gespielt(QStringLiteral("neuemail.wav")), 1);
        QVERIFY(w->imgText[1]->isVisible());
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 200);
        schliessen(w);
        w = oeffnen(QStringLiteral("Mehmet"));
        QVERIFY(!w->pad->padgroß[0]->isVisible());
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("LblBst(1)"))->text(), QStringLiteral("QU"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("LblBst(31)"))->text(), QStringLiteral("SCH"));
        QCOMPARE(w->lblKind->font().family(), QStringLiteral("QuarzB"));
        QCOMPARE(SchriftName, QStringLiteral("QuarzB"));
        QVERIFY(w->lesebot->cmdGliedern->isVisible());
        schliessen(w);
    }

    // The slots that hold a mail, read from the folder in one go: any letter case counts, other names,
    // folders and numbers outside 1..10 do not.
    void belegtePlaetze() {
        const QString ordner = konto(QStringLiteral("1a"), QStringLiteral("Tom"));
        QVERIFY(QDir().mkpath(ordner));
        for (const char* n : {"MAIL4.RTF", "Mail10.rtf", "Mail11.rtf", "Mail01.rtf", "Mail6.rtf.bak", "Mail0.rtf"})
            Testumgebung::schreibeDatei(ordner + QString::fromLatin1(n), "{\\rtf1 x}");
        QVERIFY(QDir().mkpath(ordner + QStringLiteral("mail5.rtf")));
        const auto da = Postfach::belegt(QStringLiteral("1a"), QStringLiteral("Tom"));
        for (int i = 1; i <= Postfach::Plaetze; ++i) QCOMPARE(da[size_t(i)], i == 4 || i == 10);
        QVERIFY(!Postfach::belegt(QStringLiteral("1a"), QStringLiteral("Niemand"))[1]);
    }
};

QTEST_MAIN(TstMail)
#include "tst_mail.moc"
