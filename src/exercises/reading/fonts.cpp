/*
 * Runs a letter-search exercise: board labels each show a letter in a typeface drawn by
 * Fontsregeln::ziehen, and the child marks every one it takes for the target by turning it blue.
 * NeueAufgabe draws a task and resets the board, the meter and the counts. kontrolle_MouseDown
 * blinks the eye and has Fontsregeln::beurteilen judge the marks. It then colours wrong fields
 * red, and either records the result and praises or names what is missing. Marks live only in each
 * label's text colour, which markiert reads back. Sound sequences take the task number when they
 * start and stop at the first step that returns false for it.
 */
#include "exercises/reading/fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "keyboard/tastaturbilder.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastenbilder.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/schriften.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

using Fontsregeln::Farbe;
using Fontsregeln::Felder;

namespace {
constexpr int Schriftgroesse = 36;  // points, the board's letters

struct Platz {
    int left, top;
};
// Entry 0 is unused so that field i reads kBrett[i]. Each entry holds the left and top in twips of
// a label that is 765 by 1110 twips.
const Platz kBrett[Felder + 1] = {
    {0, 0},       {4455, 3615}, {3120, 3360}, {2880, 720},  {4380, 765},  {6480, 555},  {3240, 2160}, {4380, 6075},
    {5400, 1350}, {5640, 3975}, {7440, 1920}, {2520, 4440}, {4605, 4755}, {4515, 2205}, {8760, 6165}, {8760, 960},
    {2910, 6090}, {6045, 2640}, {3600, 5055}, {8565, 4395}, {8400, 2880}, {5520, 5895}, {6600, 4560}, {7200, 3480},
    {6600, 5685}, {7785, 5250},
};

// The open or the closed eye, drawn for the eye button.
QPixmap auge(QSize g, bool offen) {
    // The eye is drawn at double size with a device pixel ratio of 2, so painter coordinates stay
    // in the logical units of g.
    QPixmap p(g * 2);
    p.setDevicePixelRatio(2);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    // The eye's box is inset 4 at each side and spans 22% to 78% of the height.
    const QRectF r(4, g.height() * 0.22, g.width() - 8, g.height() * 0.56);
    QPainterPath lid;
    lid.moveTo(r.left(), r.center().y());
    // The upper lid's control point lies above the box when the eye is open and below the centre
    // when closed, which bends the closed lid downward.
    lid.quadTo(r.center().x(), offen ? r.top() - r.height() * 0.45 : r.center().y() + r.height() * 0.35, r.right(), r.center().y());
    lid.quadTo(r.center().x(), r.bottom() + r.height() * 0.45, r.left(), r.center().y());
    m.setPen(QPen(QColor(43, 45, 66), 3));
    if (offen) {
        m.setBrush(Qt::white);
        m.drawPath(lid);
        const double d = r.height() * 0.8;
        // The iris and pupil are clipped to the lid so they stay inside the eye.
        m.setClipPath(lid);
        m.setBrush(QColor(58, 134, 255));
        m.drawEllipse(r.center(), d / 2, d / 2);
        m.setBrush(QColor(20, 20, 30));
        m.drawEllipse(r.center(), d / 4.5, d / 4.5);
        m.setBrush(Qt::white);
        m.setPen(Qt::NoPen);
        m.drawEllipse(r.center() + QPointF(-d / 8, -d / 8), d / 14, d / 14);
        // The outline is drawn again without clipping, so the iris does not cover it.
        m.setClipping(false);
        m.setPen(QPen(QColor(43, 45, 66), 3));
        m.setBrush(Qt::NoBrush);
        m.drawPath(lid);
    } else {
        m.setBrush(QColor(255, 214, 165));
        m.drawPath(lid);
        for (int i = 0; i < 5; ++i) {  // the lashes of the closed lid
            const double x = r.left() + r.width() * (0.2 + 0.15 * i);
            const double y = r.center().y() + r.height() * 0.25;
            // The term (i − 2) * 3 slants the lashes by -6, -3, 0, 3 and 6, so they fan outward.
            m.drawLine(QPointF(x, y), QPointF(x + (i - 2) * 3, y + r.height() * 0.3));
        }
    }
    return p;
}

// The window's own cursor: a magnifying glass, as the child searches the board for its letter.
const QCursor& lupe() {
    // The static value is built once, on the first call. The hotspot (11, 11) sits at the lens
    // centre, so the lens is what points.
    static const QCursor c = [] {
        QPixmap p(32, 32);
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(QPen(QColor(120, 70, 20), 5, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(QPointF(19, 19), QPointF(29, 29));
        m.setPen(QPen(QColor(43, 45, 66), 3));
        m.setBrush(QColor(200, 235, 255, 170));
        m.drawEllipse(QPointF(11.5, 11.5), 9, 9);
        m.end();
        return QCursor(p, 11, 11);
    }();
    return c;
}

// A picture control in twips, stretched to its place.
Bild* bild(QWidget* eltern, const QString& name, int left, int top, int width, int height) {
    return neuesBild(eltern, name, {.stretch = true, .twips = QRect(left, top, width, height)});
}
}  // namespace

// Schwarz, and any value outside the cases, gives black. Blue must stay distinct from the other
// colours, because markiert compares against it.
QColor fonts::farbe(Farbe f) {
    switch (f) {
    case Farbe::Blau: return QColor(0, 0, 255);
    case Farbe::Rot: return QColor(255, 0, 0);
    case Farbe::Gruen: return QColor(0, 255, 0);
    case Farbe::Schwarz: break;
    }
    return QColor(0, 0, 0);
}

fonts::fonts() : Uebungsfenster(QStringLiteral("fonts")) {
    setWindowTitle(QStringLiteral("Buchstaben unterscheiden"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(px(12000), px(9000));

    // The two eye controls stay hidden; they only hold pictures that kontrolle takes through
    // Picture().
    augeAuf = bild(this, QStringLiteral("augeAuf"), 4995, 7290, 840, 1335);
    augeAuf->setPicture(auge(QSize(px(1845), px(2580)), true));
    augeAuf->hide();
    augeZu = bild(this, QStringLiteral("augeZu"), 2760, 7290, 945, 1365);
    augeZu->setPicture(auge(QSize(px(1845), px(2580)), false));
    augeZu->hide();
    const QSize schalter(px(2880), px(450));
    // padgroß[1] and padgroß[2] hold the switch's two positions and stay hidden; padgroß[0] is the
    // visible switch that shows one of them.
    padgroß[1] = bild(this, feldName(QStringLiteral("padgroß"), 1), 1665, 90, 2880, 450);
    padgroß[1]->setPicture(Tastaturbilder::schieber(schalter, 2, 1, QStringLiteral("abc"), QStringLiteral("ABC")));
    padgroß[2] = bild(this, feldName(QStringLiteral("padgroß"), 2), 4605, 105, 2880, 450);
    padgroß[2]->setPicture(Tastaturbilder::schieber(schalter, 2, 2, QStringLiteral("abc"), QStringLiteral("ABC")));
    padgroß[1]->hide();
    padgroß[2]->hide();

    imgBild = bild(this, QStringLiteral("imgBild"), 795, 750, 720, 720);
    speaker = bild(this, QStringLiteral("speaker"), 945, 2640, 915, 1110);
    speaker->setToolTip(QStringLiteral("Buchstabe anhören"));
    speaker->MouseDown = [this] { speaker_MouseDown(); };
    lautsprecher = bild(this, QStringLiteral("lautsprecher"), 240, 3960, 1845, 2370);
    lautsprecher->MouseDown = [this] { lautsprecher_MouseDown(); };
    kontrolle = bild(this, QStringLiteral("kontrolle"), 9765, 1710, 1845, 2580);
    kontrolle->setToolTip(QStringLiteral("Prüfen"));
    kontrolle->MouseDown = [this] { kontrolle_MouseDown(); };
    vMeter = bild(this, QStringLiteral("vMeter"), 10035, 585, 1635, 870);
    imgHebel = bild(this, QStringLiteral("imgHebel"), 9765, 4560, 1890, 2850);
    imgNeu = bild(this, QStringLiteral("imgNeu"), 10845, 4560, 765, 795);
    imgNeu->setToolTip(QStringLiteral("Neue Aufgabe"));
    imgNeu->Click = [this] { imgNeu_Click(); };
    imgende = bild(this, QStringLiteral("imgende"), 11250, 8010, 735, 990);
    imgende->setToolTip(QStringLiteral("zurück"));
    imgende->MouseDown = [this] { imgende_MouseDown(); };
    padgroß[0] = bild(this, feldName(QStringLiteral("padgroß"), 0), 7845, 8250, 2880, 450);
    padgroß[0]->MouseDown = [this] { padgroß_MouseDown(); };
    // kontrolle and the letters get their cursor from cursorSetzen, task by task.
    for (Bild* b : {speaker, lautsprecher, imgNeu, imgende, padgroß[0]}) b->setCursor(lupe());

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("Arial"), 12), Qt::black,
                         Qt::AlignCenter);
    lblKind->setAttribute(Qt::WA_TranslucentBackground);
    lblKind->setGeometry(px(9870), px(210), px(2010), px(330));

    for (int i = 1; i <= Felder; ++i) {
        Lbl[i] = neuesLabel(this, feldName(QStringLiteral("Lbl"), i), QString(), schrift(QStringLiteral("Arial"), Schriftgroesse),
                            Qt::black, Qt::AlignCenter);
        Lbl[i]->setAttribute(Qt::WA_TranslucentBackground);
        Lbl[i]->setGeometry(px(kBrett[i].left), px(kBrett[i].top), px(765), px(1110));
        // The filter routes each label's presses to Lbl_MouseDown.
        Lbl[i]->installEventFilter(this);
    }
    // The lever's grip lies over the lever picture.
    imgNeu->raise();
}

// Returning true consumes a press on a label; every other event goes to the base class.
bool fonts::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress)
        for (int i = 1; i <= Felder; ++i)
            if (o == Lbl[i]) {
                Lbl_MouseDown(i);
                return true;
            }
    return Formular::eventFilter(o, e);
}

void fonts::Form_Load() {
    zentrieren(this);
    hintergrundLaden(QStringLiteral("screens\\fonts.bmp"), QColor(0xf1, 0xfa, 0xee));
}

void fonts::Form_Activate() {
    belegung_ = Tastaturdatei::laden(AktuelleKlasse, AktuellesKind);
    // GiftschrankAn changes only when the stored value matches one of the two constants; any other
    // value keeps its previous setting, which starts at 0.
    if (belegung_.giftschrank().gleich(Tastaturdatei::GiftschrankZu)) GiftschrankAn = 1;
    else if (belegung_.giftschrank().gleich(Tastaturdatei::GiftschrankOffen)) GiftschrankAn = 0;
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    lblKind->setText(AktuellesKind);
    // Read only: a missing or broken settings file leaves small letters with the switch and the designed face.
    SatzLeser einstellungen;
    einstellungen.oeffnen(KindEinstellungen(AktuelleKlasse, AktuellesKind).pfad(), KindEinstellungen::Anzahl);
    // Grossschreibung is taken from the settings on every activation. When only capitals are
    // allowed, the switch is hidden, so the child cannot switch back to small letters.
    const bool nurGross = einstellungen.wert(KindEinstellungen::Buchstabenmodus).gleich(KindEinstellungen::NurGross);
    Grossschreibung = nurGross;
    // The switch shows position 2 for capitals and position 1 otherwise.
    padgroß[0]->setPicture(padgroß[nurGross ? 2 : 1]->Picture());
    padgroß[0]->setVisible(!nurGross);
    const QString schriftart = KindEinstellungen::schriftName(einstellungen.wert(KindEinstellungen::Schriftart).ganzzahl());
    // An empty name keeps the designed font; the name affects only lblKind.
    if (!schriftart.isEmpty()) lblKind->setFont(schrift(schriftart, 12));
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    // The check button starts with the open eye.
    bildZeigen(kontrolle, augeAuf->Picture());
    lautsprecher->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
    NeueAufgabe();
}

// The letters and the eye show the window's cursor while they can be pressed; the robot always does.
void fonts::cursorSetzen(bool eigener) {
    const QCursor c = eigener ? lupe() : QCursor(Qt::ArrowCursor);
    kontrolle->setCursor(c);
    for (QLabel* l : Lbl) l->setCursor(c);
    lautsprecher->setCursor(lupe());
}

void fonts::NeueAufgabe() {
    // The task number changes first, so any sequence still running with the old number fails its
    // next step.
    neueAufgabennummer();
    AufgabeGeloest = 0;
    RichtigeFelder = 0;
    cursorSetzen(true);
    zufallSäen();
    const Fontsregeln::Aufgabe a = Fontsregeln::ziehen(zufall, Grossschreibung, GiftschrankAn == 1);
    ZielLaut = a.laut;
    ZielGross = Fontsregeln::lautGross(a.laut);
    Zielbuchstabe = a.ziel;
    for (int i = 1; i <= Felder; ++i) {
        Lbl[i]->setText(a.text[i]);
        // Black means unmarked, so every field starts unmarked.
        faerben(i, Farbe::Schwarz);
        QFont f = Lbl[i]->font();
        f.setFamily(Fontsregeln::schriftName(a.schrift[i]));
        // The point size is set again after the family changes, keeping every letter at
        // Schriftgroesse.
        f.setPointSize(Schriftgroesse);
        Lbl[i]->setFont(f);
    }
    ZielTaste = Fontsregeln::tasteDesZiels(ZielLaut);
    QHash<int, QString> ordner;
    const QString datei = Tastenbilder::datei(ZielTaste, belegung_.variante(ZielTaste), ordner);
    // When the key has no picture file, the picture is cleared rather than left from the previous
    // task.
    imgBild->setPicture(datei.isEmpty() ? QPixmap() : Tastenbilder::bild(datei));
    Versuche = 0;
    // The meter goes back to picture 0 together with Versuche.
    vMeter->setPicture(bilder::bild(QStringLiteral("vMeter"), 0));
}

QString fonts::tastenpfad(const QString& datei) const {
    const int n = belegung_.bildvariante(ZielTaste);
    // For example, a set 3 and the file "a.wav" give DatenablagePfad + "Zodevivaz\3\a.wav"; a set
    // of 0 or less gives an empty string.
    if (n <= 0) return QString();
    return DatenablagePfad + QStringLiteral("Zodevivaz\\%1\\").arg(n) + datei;
}

QString fonts::buchstabenklang() const { return tastenpfad(Zielbuchstabe + QStringLiteral(".wav")); }
QString fonts::wortklang() const { return tastenpfad(QStringLiteral("Anlaut_") + Zielbuchstabe + QStringLiteral(".wav")); }

void fonts::lautausgabe() { spielenUndWartenGanz(buchstabenklang()); }

// Only blue counts as a mark; red and green fields do not.
bool fonts::markiert(int i) const { return Lbl[i]->palette().color(QPalette::WindowText) == farbe(Farbe::Blau); }

void fonts::faerben(int i, Farbe f) {
    QPalette p = Lbl[i]->palette();
    p.setColor(QPalette::WindowText, farbe(f));
    Lbl[i]->setPalette(p);
}

void fonts::Lbl_MouseDown(int index) {
    // Once the last judgement counted every field right, the board no longer reacts.
    if (RichtigeFelder == Felder) return;
    // The length is read before the sound starts, so the colour change lands while the click plays
    // and the handler waits out its full length.
    const int dauer = MM::WaDa(wav("Knopf2.wav"));
    spielen(wav("Knopf2.wav"));
    // A red field also turns blue here, because markiert sees it as unmarked.
    faerben(index, markiert(index) ? Farbe::Schwarz : Farbe::Blau);
    warten(dauer);
}

void fonts::padgroß_MouseDown() {
    // The case switches only after its sound has played through.
    if (!spielenUndWartenGanz(wav("padgroß.wav"))) return;
    Grossschreibung = !Grossschreibung;
    padgroß[0]->setPicture(padgroß[Grossschreibung ? 2 : 1]->Picture());
    // Captions and target move together, so marks and the judgement stay right.
    const int schritt = Grossschreibung ? -32 : 32;
    auto umstellen = [schritt](const QString& s) { return s.isEmpty() ? s : QString(QChar(s.at(0).unicode() + schritt)); };
    for (QLabel* l : Lbl) l->setText(umstellen(l->text()));
    Zielbuchstabe = umstellen(Zielbuchstabe);
}

void fonts::imgNeu_Click() {
    // A new task starts only when the lever animation reports success.
    if (hebelAnimieren(imgHebel)) NeueAufgabe();
}

void fonts::imgende_MouseDown() { türGehen(imgende); }

void fonts::lautsprecher_MouseDown() {
    const int meine = aufgabennummer();
    // The solved state is taken at the click, before the robot sound plays.
    const bool geloest = AufgabeGeloest == 1;
    bildZeigen(lautsprecher, bilder::bild(QStringLiteral("roboter"), 1));
    if (!spielenUndWartenGanz(wav("roboter.wav"))) return;
    bildZeigen(lautsprecher, bilder::bild(QStringLiteral("roboter"), 0));
    // If a new task began during the robot sound, the rest of the sequence is dropped.
    if (aufgabennummer() != meine) return;
    // After solving, only the lever hint plays.
    if (geloest) {
        spielenUndWartenGanz(wav("Hebelhinweis.wav"));
        return;
    }
    if (!spielenUndWartenGanz(wav("Klicke jedes.wav"), 0.2, meine)) return;
    if (!spielenUndWartenGanz(buchstabenklang(), 0.3, meine)) return;
    if (!spielenUndWartenGanz(wav("an.wav"), 0.5, meine)) return;
    spielenUndWartenGanz(wav("fontsAuge.wav"));
}

void fonts::speaker_MouseDown() {
    const int meine = aufgabennummer();
    if (!spielenUndWartenGanz(buchstabenklang(), 0, meine)) return;
    if (!spielenUndWartenGanz(wav("wie.wav"), 0, meine)) return;
    spielenUndWartenGanz(wortklang());
}

void fonts::kontrolle_MouseDown() {
    // The eye does nothing once the board counts all fields right.
    if (RichtigeFelder == Felder) return;
    const int meine = aufgabennummer();
    if (!augeBlinzeln(meine)) return;
    const Fontsregeln::Urteil u = markenBeurteilen();
    if (u.geloest()) {
        geloestMelden(meine);
        return;
    }
    if (!fehlerNennen(u, meine)) return;
    // Red fields go back to blue, which markiert counts as marked, so the next check judges them
    // again.
    for (int i = 1; i <= Felder; ++i)
        if (Lbl[i]->palette().color(QPalette::WindowText) == farbe(Farbe::Rot)) faerben(i, Farbe::Blau);
}

bool fonts::augeBlinzeln(int meine) {
    spielen(wav("auge.wav"));
    // The closed eye shows for 0.2 before the open eye returns.
    bildZeigen(kontrolle, augeZu->Picture());
    if (!warten(0.2, meine)) return false;
    bildZeigen(kontrolle, augeAuf->Picture());
    return warten(0.2, meine);
}

// Judges the board's marks, colours the wrong ones red and counts the try on the meter.
Fontsregeln::Urteil fonts::markenBeurteilen() {
    // Both arrays are 1-based like Lbl, and index 0 stays unused.
    std::array<QString, Felder + 1> text;
    std::array<bool, Felder + 1> marken{};
    for (int i = 1; i <= Felder; ++i) {
        text[i] = Lbl[i]->text();
        marken[i] = markiert(i);
    }
    const Fontsregeln::Urteil u = Fontsregeln::beurteilen(text, marken, Zielbuchstabe);
    // RichtigeFelder equal to Felder freezes the board and the eye.
    RichtigeFelder = u.richtig;
    for (int i = 1; i <= Felder; ++i)
        if (u.falsch[i]) {
            faerben(i, Farbe::Rot);
            // repaint paints at once, so the red shows before the following sounds make the child
            // wait.
            Lbl[i]->repaint();
        }
    // The count stops at HoechsteVersuche, so the meter's picture index never goes past it.
    if (Versuche < Fontsregeln::HoechsteVersuche) {
        ++Versuche;
        bildZeigen(vMeter, bilder::bild(QStringLiteral("vMeter"), Versuche));
    }
    return u;
}

// All marks right: green, the result recorded, the praise with the letter and its word.
void fonts::geloestMelden(int meine) {
    // AufgabeGeloest is set first, so the robot gives only the lever hint from now on.
    AufgabeGeloest = 1;
    for (int i = 1; i <= Felder; ++i)
        if (markiert(i)) {
            faerben(i, Farbe::Gruen);
            Lbl[i]->repaint();
        }
    // Recorded before the praise plays: a lever, door or case switch during it cannot change the task judged.
    try {
        Fontsregeln::ergebnisEintragen(ZielLaut, Versuche);
    } catch (const LaufzeitFehler& f) {
        // MsgBox waits for the child, so the window may be destroyed meanwhile; the QPointer then
        // becomes null.
        QPointer<fonts> selbst(this);
        MsgBox(QStringLiteral("Das Ergebnis konnte nicht gespeichert werden.\r\n\r\n%1").arg(f.text()), vbExclamation);
        // Praise is dropped if the window is gone, no longer loaded, or showing another task.
        if (!selbst || !istGeladen() || meine != aufgabennummer()) return;
    }
    if (!spielenUndWartenGanz(wav("richtig.wav"), 0, meine)) return;
    if (!spielenUndWartenGanz(buchstabenklang(), 0, meine)) return;
    if (!spielenUndWartenGanz(wav("wie.wav"), 0, meine)) return;
    if (!spielenUndWartenGanz(wortklang(), 0, meine)) return;
    // Only after the full praise do the letters and the eye go back to the arrow cursor.
    cursorSetzen(false);
}

// How many are still missing, or that a red one is no target, then the letter's sound; false when the
// window or the task went away meanwhile.
bool fonts::fehlerNennen(const Fontsregeln::Urteil& u, int meine) {
    if (!u.falscheMarke) {
        const int fehlt = u.fehlend();
        // More than one missing field selects the plural sentence.
        if (!spielenUndWartenGanz(wav(fehlt > 1 ? "Es fehlen noch.wav" : "Es fehlt noch.wav"), 0, meine)) return false;
        if (!warten(0.2, meine)) return false;
        const QString zahl = Fontsregeln::zahlwort(fehlt);
        // An empty number word skips the number and goes straight on.
        if (!zahl.isEmpty() && !spielenUndWartenGanz(wav(zahl), fehlt == 11 ? 0.2 : 0, meine)) return false;
        if (!warten(0.3, meine)) return false;
    } else if (!spielenUndWartenGanz(wav("Keiner der roten Buchstaben ist ein.wav"), 0, meine)) {
        return false;
    }
    return spielenUndWartenGanz(buchstabenklang(), 0, meine);
}

void FontsRegistrieren() {
    // The exercise is registered by name with a factory that builds a new window each time.
    Formular::registrieren(QStringLiteral("fonts"), [] { return new fonts; });
    // The board's first paint sets its letters in all of them.
    QStringList familien;
    // All typeface families from 1 to Fontsregeln::Schriften are requested, at the board's point
    // size.
    for (int i = 1; i <= Fontsregeln::Schriften; ++i) familien << Fontsregeln::schriftName(i);
    Schriften::vormerken(familien, Schriftgroesse);
}
