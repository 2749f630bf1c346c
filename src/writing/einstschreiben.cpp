/*
 * Builds the read-aloud switch pages of the three writing exercises, each from one table entry:
 * Lesebotseite lays out the switch, the robot, the hint and any machine picture, scaling the
 * drawing's horizontal twips to fit the page area, and the switch reads and writes one record of
 * the child's settings file. einstTexte adds a locked preview of the child's stories with a ring
 * around the chosen one. On load a page places itself first, then EinstellungenLaden refreshes it.
 */
#include "writing/einstschreiben.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "core/bilder.h"
#include "core/global.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"
#include "writing/geschichten.h"
#include "writing/schreibhilfen.h"

namespace {
// Drawn 8970 twips wide, more than the 7740 of the page area, so its horizontal places shrink; it
// has no machine picture, and einstTexte puts its story preview there.
const Lesebotseite::Art kTexte{
    "einstTexte", "Geschichten schreiben", KindEinstellungen::LesebotSchreiben,
    "Hinweis: Stellen Sie ein, ob die Texte, die die Kinder mit dieser Maschine schreiben, zur Sprachausgabe (Leserobot-Button) "
    "fähig sein soll oder nicht. Mit dem Haken ist die Sprachausgabe aktiviert; mit dem Kreuz ist sie deaktiviert.",
    QSize(8970, 5850), QRect(7275, 210, 1170, 1155), QRect(7770, 675, 720, 720), QRect(7425, 1425, 1425, 3270), 8.25, nullptr};
const Lesebotseite::Art kLesen{
    "einstLesen", "Geschichten lesen", KindEinstellungen::LesebotLesen,
    "Hinweis: Stellen Sie ein, ob die Texte, die die Kinder in der Textgalerie veröffentlicht haben, zur Sprachausgabe "
    "(Leserobot-Button) fähig sein sollen oder nicht. Mit dem Haken ist die Sprachausgabe aktiviert. Mit dem Kreuz ist sie "
    "deaktiviert.",
    QSize(5370, 5220), QRect(3885, 210, 1170, 1155), QRect(4395, 690, 720, 720), QRect(105, 3780, 5145, 1365), 9.75,
    "schreiben/maschine_lesen.svg"};
const Lesebotseite::Art kMail{
    "einstMail", "E-Mails", KindEinstellungen::LesebotMail,
    "Hinweis: Stellen Sie ein, ob die E-Mail-Maschine zur Sprachausgabe (Leserobot-Button) fähig sein soll oder nicht. Mit dem "
    "Haken ist die Sprachausgabe aktiviert; mit dem Kreuz ist sie deaktiviert.",
    QSize(5370, 5250), QRect(3885, 210, 1170, 1155), QRect(4395, 675, 720, 720), QRect(105, 3780, 5040, 1380), 9.75,
    "schreiben/maschine_mail.svg"};
}  // namespace

Lesebotseite::Lesebotseite(const Art& art)
    // A page drawn wider than the teacher window's page area is laid out narrower to fit, heights as drawn.
    : Formular(QString::fromLatin1(art.name)), satz_(art.satz), quer_(std::min(1.0, double(SeitenBreite) / art.innen.width())) {
    setWindowTitle(QString::fromUtf8(art.titel));
    setFixedSize(platz(QRect(QPoint(0, 0), art.innen)).size());
    // Both switch pictures stay hidden; the switch shows a copy of one of them.
    for (int i = 0; i <= 1; ++i) {
        Kreuz[i] = neuesBild(this, feldName(QStringLiteral("Kreuz"), i),
                             {.bild = Kunstbild(QStringLiteral("schreiben/Kreuz_%1.svg").arg(i)), .versteckt = true});
    }
    if (art.maschine)
        Image1 = neuesBild(this, QStringLiteral("Image1"),
                           {.bild = Kunstbild(QString::fromLatin1(art.maschine)), .stretch = true,
                            .pixel = platz(QRect(210, 210, 4500, 3375))});
    cmdGliedern = neuesBild(this, QStringLiteral("cmdGliedern"),
                            {.bild = bilder::bild(QStringLiteral("lesebot"), 0), .stretch = true, .pixel = platz(art.roboter)});
    // The switch has no picture until schalterLaden gives it one.
    Höhrrohr = neuesBild(this, QStringLiteral("Höhrrohr"), {.stretch = true, .pixel = platz(art.schalter), .hand = true});
    Höhrrohr->Click = [this] { Höhrrohr_Click(); };
    // The hint's point size shrinks with the width, e.g. 8.25 × 0.863 ≈ 7.1, so it wraps in the
    // narrowed field as drawn.
    Label1 = neuesLabel(this, QStringLiteral("Label1"), QString::fromUtf8(art.hinweis), schrift(QStringLiteral("Arial"), art.hinweisPunkte * quer_),
                        palette().color(QPalette::WindowText), Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setGeometry(platz(art.hinweisfeld));
}

QRect Lesebotseite::platz(const QRect& twips) const {
    // Only x and width are scaled, each rounded to the nearest pixel; top and height keep their
    // unscaled pixels.
    const auto quer = [this](int t) { return int(std::lround(px(t) * quer_)); };
    return QRect(quer(twips.left()), px(twips.top()), quer(twips.width()), px(twips.height()));
}

void Lesebotseite::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    EinstellungenLaden();
}

// The base refreshes only the switch; einstTexte also refreshes its stories.
void Lesebotseite::EinstellungenLaden() { schalterLaden(); }

// A value other than 1 shows the cross, so that the first click writes 1.
void Lesebotseite::schalterLaden() {
    const Wert w = gelesenOder(Wert(), [this] { return Satzdatei(Geschichten::einstellungsDatei(), 1).wert(satz_); });
    Höhrrohr->setPicture(Kreuz[w.gleich(1) ? 1 : 0]->Picture());
}

void Lesebotseite::Höhrrohr_Click() {
    Klang::spielen(DatenablagePfad + QStringLiteral("wav\\Knopf1.wav"));
    // The new state is the opposite of the picture shown: a shown cross means this click turns it
    // on.
    const bool an = !Höhrrohr->zeigt(Kreuz[1]->Picture());
    // Shown before the write, so the click answers at once; a failed write puts back what is
    // stored.
    Höhrrohr->setPicture(Kreuz[an ? 1 : 0]->Picture());
    try {
        Satzdatei lg1(Geschichten::einstellungsDatei(), 1);
        lg1.setWert(satz_, Wert::int16(qint16(an ? 1 : 0)));
    } catch (const LaufzeitFehler&) {
        // The page shows no message box; the switch shows what is stored.
        schalterLaden();
    }
}

einstTexte::einstTexte() : Lesebotseite(kTexte) {
    rtfText = new RichTextBox(QStringLiteral("rtfText"), this);
    rtfText->setGeometry(platz(QRect(210, 210, 7065, 4215)));
    rtfText->setBackColor(Qt::white);
    rtfText->setLocked(true);  // a preview: nothing typed would be stored
    imgTextAuswahl = neuesBild(this, QStringLiteral("imgTextAuswahl"),
                               {.bild = Kunstbild(QStringLiteral("schreiben/imgKreis.svg")), .stretch = true,
                                .pixel = platz(QRect(0, 0, 900, 945))});
    // Clicks pass through the ring to the story picture beneath it.
    imgTextAuswahl->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Pictures 1 to 10 stand for the stories Text1 to Text10.
    for (int i = 1; i <= 10; ++i) {
        imgText[i] = neuesBild(this, feldName(QStringLiteral("imgText"), i),
                               {.bild = bilder::bild(QStringLiteral("txt2"), i), .stretch = true,
                                .pixel = platz(i == 1 ? QRect(210, 4605, 840, 1005) : QRect(195 + 840 * (i - 1), 4635, 840, 1005)),
                                .hand = true});
        imgText[i]->Click = [this, i] { imgText_Click(i); };
    }
    // Raised above the story pictures made after it, and hidden until a story is chosen.
    imgTextAuswahl->raise();
    imgTextAuswahl->hide();
}

void einstTexte::ringSetzen(int i) {
    Schreibhilfen::kreisAuf(imgTextAuswahl, imgText[i]);
    imgTextAuswahl->show();
}

// Only stories with text show their picture.
void einstTexte::EinstellungenLaden() {
    bool eine = false;
    for (int i = 1; i <= 10; ++i) {
        const bool text = Geschichten::hatText(i);
        imgText[i]->setVisible(text);
        eine = eine || text;
    }
    // With no story, the preview says so and no ring is shown.
    if (!eine) {
        rtfText->setText(AktuellesKind + QStringLiteral(" hat keine Texte geschrieben."));
        imgTextAuswahl->hide();
    } else {
        ringSetzen(1);
        Geschichten::laden(*rtfText, 1);
    }
    schalterLaden();
}

void einstTexte::imgText_Click(int index) {
    ringSetzen(index);
    Geschichten::laden(*rtfText, index);
}

// The other two pages differ only in their table entry.
einstLesen::einstLesen() : Lesebotseite(kLesen) {}
einstMail::einstMail() : Lesebotseite(kMail) {}
