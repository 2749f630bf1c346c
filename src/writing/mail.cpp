/*
 * Runs the mailbox window. The child writes its own mail (icon 0) in an editable white box, reads
 * received mails (icons 1 to Postfach::Plaetze) locked on cyan, and sends the own mail to a child
 * of any class through a send dialog. The constructor builds the widgets in a fixed stacking order
 * through the *Anlegen helpers. Form_Load lists the classes and starts the blinking timer;
 * Form_Activate applies the child's settings and calls MailRefresh, which shows the occupied slots
 * and the arrival message. The white background of rtfText is the shared state meaning "own mail
 * open": weiss() gates typing and storing, and textStand_ keeps an unchanged mail from being
 * written again.
 */
#include "writing/mail.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "core/bilder.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "keyboard/schreibtastatur.h"
#include "konto/kindeinstellungen.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/meldung.h"
#include "platform/richtext/richtextbox.h"
#include "platform/schriften.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "writing/einstschreiben.h"
#include "writing/geschichten.h"
#include "writing/lesebot.h"
#include "writing/postfach.h"
#include "writing/schreibhilfen.h"

namespace {
// weiss() compares the box's background with this colour, so it has to stay the one set when the
// own mail opens.
const QColor kWeiss(255, 255, 255);
const QColor kCyan(192, 255, 255);  // received mails, and no mail open
// Icon 0 is the own mail; 1-10 the received ones, narrower than their places so that they do not overlap.
constexpr int kIconLinks[11] = {315, 1995, 2745, 3585, 4425, 5280, 6105, 6945, 7785, 8625, 9450};

// Takes left, top, width and height in twips and converts each one to pixels with px.
void setzeTwips(QWidget* w, int l, int t, int b, int h) { w->setGeometry(px(l), px(t), px(b), px(h)); }

// The mailbox's buttons: a picture filling its place, the pointing hand.
Bildangaben knopf(const QPixmap& bild, QRect twips, const QString& tipp = {}) {
    return {.bild = bild, .stretch = true, .twips = twips, .hand = true, .tipp = tipp};
}

// Hidden pictures whose only job is to hold a picture that other controls copy (vorlageSend,
// vorlageLetter).
Bildangaben halter(const QPixmap& bild) { return {.bild = bild, .versteckt = true}; }

Rahmen* farbrahmen(QWidget* eltern, const QString& name, QRect twips, QColor farbe) {
    auto* r = new Rahmen(eltern, name);
    setzeTwips(r, twips.left(), twips.top(), twips.width(), twips.height());
    // Without auto-fill the palette's Window colour would not be painted.
    r->setAutoFillBackground(true);
    QPalette p = r->palette();
    p.setColor(QPalette::Window, farbe);
    r->setPalette(p);
    return r;
}

// Both lists share their top and size; only their left edge differs (855 and 5265 twips).
QListWidget* liste(QWidget* eltern, const QString& name, int links) {
    auto* l = new QListWidget(eltern);
    l->setObjectName(name);
    setzeTwips(l, links, 285, 3060, 2430);
    l->setFont(schrift(QStringLiteral("QuarzN"), 14));
    l->viewport()->setCursor(Formular::zeigeHand());
    return l;
}
}  // namespace

Mail::Mail() : Schreibfenster(QStringLiteral("Mail"), QStringLiteral("\\screens\\Mails.bmp"), QColor(214, 236, 250)) {
    setWindowTitle(QStringLiteral("E-Mails"));
    setFixedSize(800, 600);

    // Made in this order: the dialogs lie over the text box and the delete question over the send dialog.
    textAnlegen();
    knöpfeAnlegen();
    tastaturAnlegen();
    const QPixmap nein = Kunstbild(QStringLiteral("schreiben/Kreuz_0.svg"));
    const QPixmap ja = Kunstbild(QStringLiteral("schreiben/Kreuz_1.svg"));
    sendedialogAnlegen(ja, nein);
    löschfrageAnlegen(ja, nein);

    // Starts in Form_Load; every 200 ms tick swaps cmdSend2's picture.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// The sender line, the text box, the child's name and the robot.
void Mail::textAnlegen() {
    lblAbsender = neuesLabel(this, QStringLiteral("lblAbsender"), QString(), schrift(QStringLiteral("QuarzN"), 11),
                             QColor(0, 128, 128));
    // Filled with a received mail's sender, and cleared for the own mail or after a delete.
    setzeTwips(lblAbsender, 420, 360, 8940, 315);
    lblAbsender->setAutoFillBackground(true);
    QPalette p = lblAbsender->palette();
    p.setColor(QPalette::Window, QColor(128, 255, 255));
    lblAbsender->setPalette(p);

    // No mail is open until an icon is clicked: nothing typed now could be stored.
    rtfText = new RichTextBox(QStringLiteral("rtfText"), this);
    setzeTwips(rtfText, 420, 735, 8970, 3810);
    rtfText->setBackColor(kCyan);
    rtfText->setLocked(true);
    rtfText->setFontName(QStringLiteral("Times New Roman"));
    // Every key typed into the box passes through rtfText_KeyPress.
    rtfText->KeyPress = [this](int& k) { rtfText_KeyPress(k); };

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 14, true));
    setzeTwips(lblKind, 9870, 210, 2010, 330);

    Lesebot::Art art = Lesebot::mail();
    // Before reading aloud, the robot closes the delete question and the send dialog so the text
    // is not covered.
    art.vorLesen = [this] { beideSchliessen(); };
    lesebot = std::make_unique<Lesebot>(this, rtfText, art, QRect(10050, 525, 1170, 1155));
    // Stays hidden until schalter shows it at activation.
    lesebot->cmdGliedern->hide();
}

// Send and delete, the mail icons with their ring, the printer, the lever and its button.
void Mail::knöpfeAnlegen() {
    cmdSend = neuesBild(this, QStringLiteral("cmdSend"),
                        knopf(Kunstbild(QStringLiteral("mail/senden.svg")), QRect(9660, 1785, 1440, 1020), QStringLiteral("verschicken")));
    // Shown only while the own mail is open (see imgText_Click).
    cmdSend->hide();
    cmdSend->MouseDown = [this] { cmdSend_MouseDown(); };
    cmdMüll = neuesBild(this, QStringLiteral("cmdMüll"),
                        knopf(Kunstbild(QStringLiteral("mail/muell.svg")), QRect(9645, 2790, 1485, 1080), QStringLiteral("löschen")));
    cmdMüll->MouseDown = [this] { cmdMüll_MouseDown(); };

    // The own mail's icon is larger than the envelopes: 1395 × 1065 twips against 735 × 570.
    imgText[0] = neuesBild(this, feldName(QStringLiteral("imgText"), 0),
                           knopf(Kunstbild(QStringLiteral("mail/brief0.svg")), QRect(kIconLinks[0], 5355, 1395, 1065),
                                 QStringLiteral("deine Mail")));
    const QPixmap brief = Kunstbild(QStringLiteral("mail/brief.svg"));
    for (int i = 1; i <= Postfach::Plaetze; ++i) {
        imgText[i] = neuesBild(this, feldName(QStringLiteral("imgText"), i), knopf(brief, QRect(kIconLinks[i], 5602, 735, 570)));
        // Received icons start hidden; MailRefresh shows the occupied slots.
        imgText[i]->hide();
    }
    // Every icon, the own one included, goes through imgText_Click with its index.
    for (int i = 0; i <= Postfach::Plaetze; ++i) imgText[i]->Click = [this, i] { imgText_Click(i); };
    // No place is given here; imgText_Click sizes the ring to each icon.
    imgKreis = neuesBild(this, QStringLiteral("imgKreis"),
                         {.bild = Kunstbild(QStringLiteral("schreiben/imgKreis.svg")), .stretch = true, .versteckt = true});
    // Lets clicks pass through the ring to the icon under it.
    imgKreis->setAttribute(Qt::WA_TransparentForMouseEvents);

    Print = neuesBild(this, QStringLiteral("Print"),
                      knopf(Kunstbild(QStringLiteral("mail/drucker.svg")), QRect(10065, 7590, 480, 480), QStringLiteral("drucken")));
    Print->MouseDown = [this] { Print_MouseDown(); };

    imgHebel = neuesBild(this, QStringLiteral("imgHebel"),
                         {.bild = bilder::bild(QStringLiteral("imgHebel"), 0), .stretch = true, .twips = QRect(10860, 5040, 1050, 1695)});
    // An empty picture: an invisible click area by the lever that asks for new mails.
    imgNeu = neuesBild(this, QStringLiteral("imgNeu"), knopf(QPixmap(), QRect(11340, 4935, 615, 570), QStringLiteral("neue Mails?")));
    imgNeu->MouseDown = [this] { imgNeu_MouseDown(); };
}

void Mail::tastaturAnlegen() {
    // The keyboard lies over the icon row, the printer and the lever's foot when it is shown; its button
    // sits below the lever.
    pad = std::make_unique<Schreibtastatur>(this, rtfText);
    // Typing is only allowed while the own mail is open, which the white background shows.
    pad->darfSchreiben = [this] { return weiss(); };
    pad->vorTaste = [this](int) { frmLöschen->hide(); };
    // Any switch closes the delete question; every switch except Gross also closes the send
    // dialog.
    pad->vorSchalter = [this](Schreibtastatur::Schalter s) {
        frmLöschen->hide();
        if (s != Schreibtastatur::Schalter::Gross) frmSend->hide();
    };
    pad->frmPad2->hide();
    pad->PadKnopf->setStretch(true);
    // Given in pixels (the window is 800 × 600), not in twips like the other places.
    pad->PadKnopf->setGeometry(770, 452, 24, 80);

    türAnlegen(11265, 8010);
}

// The send dialog over the text box: the class and child lists, the buttons, the message panel.
void Mail::sendedialogAnlegen(const QPixmap& ja, const QPixmap& nein) {
    // The same place as the delete question, over the text box.
    frmSend = farbrahmen(this, QStringLiteral("frmSend"), QRect(330, 315, 9120, 4245), QColor(201, 165, 20));
    frmSend->hide();
    List1 = liste(frmSend, QStringLiteral("List1"), 855);
    // Row -1 comes from clearing the list in Form_Load and selects no class.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile >= 0) List1_Click();
    });
    List2 = liste(frmSend, QStringLiteral("List2"), 5265);
    // A click only plays a sound; the target child is read from the selection when sending.
    connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { List2_Click(); });
    const QPixmap marke = Kunstbild(QStringLiteral("mail/briefmarke.svg"));
    // Two stamps in the dialog's upper corners, at 210 and 8400 twips.
    for (int i = 0; i <= 1; ++i)
        Image5[i] = neuesBild(frmSend, feldName(QStringLiteral("Image5"), i),
                              {.bild = marke, .stretch = true, .twips = QRect(i == 0 ? 210 : 8400, 210, 540, 525)});
    auto* leiste = new Rahmen(frmSend, QStringLiteral("frmKnöpfe"));
    setzeTwips(leiste, 210, 2940, 8625, 1170);
    cmdDontSend =
        neuesBild(leiste, QStringLiteral("cmdDontSend"), knopf(nein, QRect(255, 105, 900, 900), QStringLiteral("nicht verschicken")));
    cmdDontSend->MouseDown = [this] { cmdDontSend_MouseDown(); };
    // Timer1 alternates cmdSend2 between these two pictures.
    vorlageSend[0] = neuesBild(leiste, feldName(QStringLiteral("vorlageSend"), 0), halter(Kunstbild(QStringLiteral("mail/senden2_0.svg"))));
    vorlageSend[1] = neuesBild(leiste, feldName(QStringLiteral("vorlageSend"), 1), halter(Kunstbild(QStringLiteral("mail/senden2_1.svg"))));
    cmdSend2 = neuesBild(leiste, QStringLiteral("cmdSend2"),
                         knopf(vorlageSend[0]->Picture(), QRect(7245, 105, 1200, 990), QStringLiteral("verschicken")));
    cmdSend2->MouseDown = [this] { cmdSend2_MouseDown(); };
    // Hidden; only used to list the class folders in Form_Load.
    Dir1 = new Dir(frmSend);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->hide();
    FileKind = new File(frmSend);
    FileKind->setObjectName(QStringLiteral("FileKind"));
    // Mark files that List1_Click turns into the child names of List2.
    FileKind->setPattern(QStringLiteral("*._"));
    FileKind->hide();
    meldungAnlegen(ja);
}

// The message panel inside the send dialog: sent or not, and the arrival message.
void Mail::meldungAnlegen(const QPixmap& ja) {
    // A child of frmSend, so it is visible only while the send dialog is shown too.
    frmMeldung = farbrahmen(frmSend, QStringLiteral("frmMeldung"), QRect(90, 105, 8940, 4050), QColor(173, 142, 48));
    frmMeldung->hide();
    vorlageLetter[0] =
        neuesBild(frmMeldung, feldName(QStringLiteral("vorlageLetter"), 0), halter(Kunstbild(QStringLiteral("mail/brief_falsch.svg"))));
    vorlageLetter[1] =
        neuesBild(frmMeldung, feldName(QStringLiteral("vorlageLetter"), 1), halter(Kunstbild(QStringLiteral("mail/brief_richtig.svg"))));
    imgMeldung = neuesBild(frmMeldung, QStringLiteral("imgMeldung"), {.stretch = true, .twips = QRect(3885, 105, 1200, 990)});
    lblMeldung = neuesLabel(frmMeldung, QStringLiteral("lblMeldung"), QString(), schrift(QStringLiteral("QuarzN"), 16, true),
                            Qt::black, Qt::AlignCenter);
    lblMeldung->setWordWrap(true);
    setzeTwips(lblMeldung, 300, 1155, 8310, 960);
    // why a send failed, in smaller type below its message (placed by meldungEinpassen)
    lblGrund = neuesLabel(frmMeldung, QStringLiteral("lblGrund"), QString(), schrift(QStringLiteral("QuarzN"), 11), Qt::black,
                          Qt::AlignCenter);
    lblGrund->setWordWrap(true);
    setzeTwips(lblGrund, 300, 2115, 8310, 690);
    // Both buttons share one place, and meldung shows only one: cmdSendEnde after a success closes
    // the whole send dialog, cmdMeldungEnde after a failure hides only the panel and returns to
    // the lists.
    cmdSendEnde = neuesBild(frmMeldung, QStringLiteral("cmdSendEnde"), knopf(ja, QRect(4035, 2835, 900, 900), QStringLiteral("fertig")));
    cmdSendEnde->MouseDown = [this] { cmdSendEnde_MouseDown(); };
    cmdMeldungEnde =
        neuesBild(frmMeldung, QStringLiteral("cmdMeldungEnde"), knopf(ja, QRect(4035, 2835, 900, 900), QStringLiteral("zurück")));
    cmdMeldungEnde->MouseDown = [this] { cmdMeldungEnde_MouseDown(); };
}

// The delete question, over the text box and over the send dialog.
void Mail::löschfrageAnlegen(const QPixmap& ja, const QPixmap& nein) {
    frmLöschen = farbrahmen(this, QStringLiteral("frmLöschen"), QRect(330, 315, 9120, 4260), QColor(173, 142, 48));
    frmLöschen->hide();
    // Question, "Ja" and "Nein"; the question alone gets the larger type of 20 points.
    const char* const fragen[3] = {"Mail wirklich löschen?", "Ja", "Nein"};
    const QRect orte[3] = {{315, 210, 8520, 435}, {2730, 3150, 1200, 435}, {4935, 3150, 1200, 435}};
    for (int i = 0; i <= 2; ++i) {
        Label1[i] = neuesLabel(frmLöschen, feldName(QStringLiteral("Label1"), i), QString::fromUtf8(fragen[i]),
                               schrift(QStringLiteral("QuarzN"), i == 0 ? 20 : 16, true), Qt::black, Qt::AlignCenter);
        setzeTwips(Label1[i], orte[i].left(), orte[i].top(), orte[i].width(), orte[i].height());
    }
    cmdLöschenJa = neuesBild(frmLöschen, QStringLiteral("cmdLöschenJa"), knopf(ja, QRect(3090, 2100, 900, 900), QStringLiteral("ja")));
    cmdLöschenJa->MouseDown = [this] { cmdLöschenJa_MouseDown(); };
    cmdLöschenNein =
        neuesBild(frmLöschen, QStringLiteral("cmdLöschenNein"), knopf(nein, QRect(5295, 2100, 900, 900), QStringLiteral("nein")));
    cmdLöschenNein->MouseDown = [this] { cmdLöschenNein_MouseDown(); };
}

Mail::~Mail() = default;

// Both are passed on to the keyboard, which does the work.
void Mail::Tastenbelegung() { pad->Tastenbelegung(); }
void Mail::Padausgabe() { pad->Padausgabe(); }

void Mail::Form_Load() {
    Schreibfenster::Form_Load();
    // The classes are read once per visit.
    const QSignalBlocker still(List1);
    List1->clear();
    Dir1->setPath(DatenablagePfad + QStringLiteral("Klassen"));
    // Each entry starts with Dir1's path, so its first n characters are cut off and only the rest
    // is shown.
    const int n = Dir1->Path().size();
    for (int i = 0; i < Dir1->ListCount(); ++i) List1->addItem(Dir1->List(i).mid(n));
    // Starts the send button's blinking.
    Timer1->start();
}

void Mail::Form_Activate() {
    frmLöschen->hide();
    unsetCursor();
    SatzLeser lg1;
    // Reads the settings file with KindEinstellungen::Anzahl records.
    lg1.oeffnen(Geschichten::einstellungsDatei(), KindEinstellungen::Anzahl);
    const Wert schriftart = lg1.wert(KindEinstellungen::Schriftart);
    const QString schriftname = KindEinstellungen::schriftName(schriftart.istZahl() ? schriftart.ganzzahl() : 0);
    Schreibhilfen::beschriftungsSchrift(*pad, lblKind, schriftname);
    // An empty font name keeps both the box's font and SchriftName unchanged.
    if (!schriftname.isEmpty()) {
        rtfText->setFontName(schriftname);
        SchriftName = schriftname;
    }
    lesebot->schalter(lg1.wert(KindEinstellungen::LesebotMail));
    // The layout, the labels and the case from Buchstabenmodus; mode 2, direction +1, keyboard state 2.
    pad->einrichten(lg1.wert(KindEinstellungen::Buchstabenmodus).gleich(KindEinstellungen::NurGross) ? 2 : 1);
    lblKind->setText(AktuellesKind);
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    imgKreis->hide();
    Schreibhilfen::schriftAnwenden(rtfText, schriftname);
    // -1 means no mail is open, so a delete confirmation does nothing until an icon is clicked.
    OffeneMail = -1;
    // Until this point icon clicks are ignored.
    aktiviert_ = true;
    repaint();
    // Every activation ends with the arrival message in the send dialog.
    MailRefresh();
}

// True only while the own mail is open: imgText_Click sets white for index 0 and cyan for the
// others.
bool Mail::weiss() const { return rtfText->BackColor() == kWeiss; }

void Mail::beideSchliessen() {
    frmLöschen->hide();
    frmSend->hide();
}

// A mail the store does not take goes into a rescue copy, so that the child can go on or leave; false only
// when that failed too. A mail left as it was is not stored again: no lock, nothing to say.
bool Mail::eigeneSpeichern(bool* imPostfach) {
    // Set to true first, because an unchanged mail is already in the mailbox.
    if (imPostfach) *imPostfach = true;
    // Nothing is written when the text's state equals the one last loaded or stored.
    if (Geschichten::stand(*rtfText) == textStand_) return true;
    QString beiseite, grund;
    // Stores into slot 0 of the own box; beiseite receives the name of another kept version, grund
    // the reason for a failure.
    const bool gespeichert = Geschichten::speichern(*rtfText, Postfach::mail(AktuelleKlasse, AktuellesKind, 0), &beiseite, &grund);
    if (imPostfach) *imPostfach = gespeichert;
    if (gespeichert) {
        // Updated only after a successful store, so a failed one is tried again next time.
        textStand_ = Geschichten::stand(*rtfText);
        if (!beiseite.isEmpty())
            MsgBox(QStringLiteral("Deine Mail wurde inzwischen an einem anderen Computer geändert. Deine Mail ist gespeichert; "
                                  "die andere bleibt als „%1“ erhalten.").arg(beiseite),
                   vbInformation);
        return true;
    }
    // retten returns the copy's path, or an empty one when the copy failed too; only then is false
    // returned.
    const QString kopie = Schreibhilfen::retten(*rtfText, QStringLiteral("Mail"));
    MsgBox(QStringLiteral("Deine Mail konnte nicht gespeichert werden.\n%1\n%2").arg(grund, Schreibhilfen::rettungsZeile(kopie)),
           vbExclamation);
    return !kopie.isEmpty();
}

// With a received mail or no mail open there is nothing to store, and true is returned.
bool Mail::sichern() { return !weiss() || eigeneSpeichern(); }

void Mail::MailRefresh() {
    const Postfach::Eingang eingang = Postfach::abholen(AktuelleKlasse, AktuellesKind);
    // belegt is indexed by slot number, so icon i shows exactly when slot i holds a mail.
    for (int i = Postfach::Plaetze; i >= 1; --i) imgText[i]->setVisible(eingang.belegt[size_t(i)]);
    const bool neu = eingang.neu;
    // The reason is cleared first, so that meldungEinpassen uses the plain layout.
    lblGrund->clear();
    lblMeldung->setText(neu ? QStringLiteral("Du hast mindestens eine neue Mail erhalten.")
                            : QStringLiteral("Du hast keine neue Mail erhalten."));
    meldungEinpassen();
    imgMeldung->setPicture(vorlageLetter[neu ? 1 : 0]->Picture());
    frmMeldung->show();
    // The message panel lies inside the send dialog, so both are shown; its cmdSendEnde closes the
    // dialog.
    frmSend->show();
    cmdSendEnde->show();
    cmdMeldungEnde->hide();
    if (neu) spielen(wav(QStringLiteral("neuemail.wav")));
}

// The own mail is stored before another mail (or itself again) is loaded, so that nothing typed is lost.
void Mail::imgText_Click(int index) {
    // Ignored until the first Form_Activate.
    if (!aktiviert_) return;
    frmLöschen->hide();
    // If the own mail is open and neither a store nor a rescue copy worked, the current mail stays
    // open.
    if (weiss() && !eigeneSpeichern()) return;
    OffeneMail = index;
    frmSend->hide();
    spielen(wav(QStringLiteral("papier.wav")));
    // The ring fits the icon it surrounds: the own mail's icon is larger than the envelopes.
    imgKreis->setTwipsGeometrie(0, 0, imgText[index]->twipsWidth() + 330, imgText[index]->twipsHeight() + 330);
    Schreibhilfen::kreisAuf(imgKreis, imgText[index]);
    imgKreis->show();
    // The own mail is white, unlocked and sendable; a received one is cyan, locked and shows its
    // sender.
    if (index == 0) {
        lblAbsender->clear();
        rtfText->setBackColor(kWeiss);
        rtfText->setLocked(false);
        rtfText->setFocus();
        cmdSend->show();
    } else {
        rtfText->setBackColor(kCyan);
        rtfText->setLocked(true);
        cmdSend->hide();
        lblAbsender->setText(Postfach::absender(AktuelleKlasse, AktuellesKind, index));
    }
    mailLaden(index);
}

void Mail::mailLaden(int index) {
    QString beiseite;
    // Only the own mail passes beiseite, so only it can report a put-aside file.
    const auto geladen = Geschichten::ladenDatei(*rtfText, Postfach::mail(AktuelleKlasse, AktuellesKind, index),
                                                 index == 0 ? &beiseite : nullptr);
    if (geladen == Geschichten::Laden::Unlesbar) {
        QString text = QStringLiteral("Diese Mail lässt sich nicht lesen.");
        // A received mail gets the short message; the own mail's message also names the kept file
        // if there is one.
        if (index == 0)
            text = beiseite.isEmpty() ? QStringLiteral("Deine Mail lässt sich nicht lesen. Sie wird als leere Mail geöffnet.")
                                      : QStringLiteral("Deine Mail lässt sich nicht lesen. Sie wird als leere Mail geöffnet; "
                                                       "die alte Datei bleibt als „%1“ erhalten.").arg(beiseite);
        MsgBox(text, vbExclamation);
    }
    SatzLeser lg1;
    lg1.oeffnen(Geschichten::einstellungsDatei(), KindEinstellungen::Anzahl);
    const Wert schriftart = lg1.wert(KindEinstellungen::Schriftart);
    // The child's font is applied to the text after it has been loaded.
    Schreibhilfen::schriftAnwenden(rtfText, KindEinstellungen::schriftName(schriftart.istZahl() ? schriftart.ganzzahl() : 0));
    // Sending takes the own mail from its file: one that is missing or was put aside is stored even unchanged.
    textStand_ = geladen == Geschichten::Laden::Gut ? Geschichten::stand(*rtfText) : QByteArray();
}

void Mail::rtfText_KeyPress(int& KeyAscii) {
    Q_UNUSED(KeyAscii);
    frmLöschen->hide();
    // Before each typed key the box is set back to the child's font, when there is one.
    if (!SchriftName.isEmpty()) rtfText->setFontName(SchriftName);
    rtfText->setFocus();
}

void Mail::List1_Click() {
    frmLöschen->hide();
    spielen(wav(QStringLiteral("Knopf1.wav")));
    const QListWidgetItem* klasse = List1->currentItem();
    // With no class selected KlassenOrdner gets an empty name.
    const QString pfad = KlassenOrdner(klasse ? klasse->text() : QString());
    // The same folder is re-read with Refresh; a different one is set with setPath.
    if (FileKind->Path() == pfad) FileKind->Refresh();
    else FileKind->setPath(pfad);
    // The child list is rebuilt from the folder's mark files, skipping files that yield no name.
    List2->clear();
    for (int i = 0; i < FileKind->ListCount(); ++i) {
        const QString kind = Schreibhilfen::kindAusMarke(FileKind->List(i));
        if (!kind.isEmpty()) List2->addItem(kind);
    }
}

void Mail::List2_Click() {
    frmLöschen->hide();
    spielen(wav(QStringLiteral("knopf2.wav")));
}

void Mail::Print_MouseDown() {
    spielen(wav(QStringLiteral("knopf2.wav")));
    // Closes the dialogs before the text is printed.
    beideSchliessen();
    Schreibhilfen::textDrucken(rtfText);
}

void Mail::imgNeu_MouseDown() {
    // A press while the lever is still moving is ignored; hebelLäuft_ is reset once the animation
    // returns.
    if (hebelLäuft_) return;
    beideSchliessen();
    hebelLäuft_ = true;
    const bool geladen = hebelAnimieren(imgHebel);
    hebelLäuft_ = false;
    // The mailbox is re-read only when hebelAnimieren returns true.
    if (geladen) MailRefresh();
}

void Mail::imgende_MouseDown() {
    frmLöschen->hide();
    Schreibfenster::imgende_MouseDown();
}

void Mail::cmdSend_MouseDown() {
    spielen(wav(QStringLiteral("knopf2.wav")));
    // Only what the mailbox holds is sent: after a failed store it holds an older mail.
    bool imPostfach = false;
    // Stops when neither a store nor a rescue worked, or when the mail only reached a rescue copy.
    if (!eigeneSpeichern(&imPostfach) || !imPostfach) return;
    frmLöschen->hide();
    // The message panel is hidden, so the dialog opens on the class and child lists.
    frmMeldung->hide();
    frmSend->show();
}

void Mail::Timer1_Timer() {
    // If cmdSend2 shows picture 0 it switches to 1, otherwise to 0, so it blinks every 200 ms.
    cmdSend2->setPicture(vorlageSend[cmdSend2->zeigt(vorlageSend[0]->Picture()) ? 1 : 0]->Picture());
    cmdSend2->update();
}

// The message below its picture, and a failed send's reason below it, whole: a reason can be long (a folder's
// path, owner and rights), and a cut one tells nobody anything. The message takes the lines it needs; the
// reason the room below it, in the largest type from 11 to 8 points that holds it, with the button centred
// at the frame's foot, or where that is too little, in its corner beside the reason.
void Mail::meldungEinpassen() {
    const QRect meldung(px(300), px(1155), px(8310), px(960));
    // The button goes back to its standard place on every call, so a corner placement does not
    // stay behind.
    cmdMeldungEnde->move(px(4035), px(2835));
    // Without a reason the message keeps its fixed box, 960 twips high.
    if (lblGrund->text().isEmpty()) {
        lblMeldung->setGeometry(meldung);
        return;
    }
    // The message is only as high as its wrapped text needs at its width.
    lblMeldung->setGeometry(meldung.x(), meldung.y(), meldung.width(), lblMeldung->heightForWidth(meldung.width()));
    // oben is the first pixel row below the message, where the reason's room begins.
    const int rand = px(150), oben = lblMeldung->geometry().bottom() + 1;
    const QSize knopf = cmdMeldungEnde->size();
    // fuss centres the button and keeps it one margin above the frame's bottom; ecke puts it in
    // the lower right corner at the same height.
    const QPoint fuss((frmMeldung->width() - knopf.width()) / 2, frmMeldung->height() - rand - knopf.height());
    const QPoint ecke(frmMeldung->width() - rand - knopf.width(), fuss.y());
    // The first field spans the frame less its margins and ends half a margin above the centred
    // button. The second is narrower but reaches down to the bottom margin, leaving the corner to
    // the button. With the frame's 8940 twips and a margin of 150, the first field is 8640 twips
    // wide.
    const std::pair<QRect, QPoint> orte[] = {
        {QRect(rand, oben, frmMeldung->width() - 2 * rand, fuss.y() - rand / 2 - oben), fuss},
        {QRect(rand, oben, ecke.x() - rand / 2 - rand, frmMeldung->height() - rand - oben), ecke}};
    for (const auto& [feld, knopfOrt] : orte) {
        // Each field is tried at 11, 10, 9 and 8 points, and the first fit returns; if nothing
        // fits, the last try stays: 8 points beside the corner button.
        for (int punkte = 11; punkte >= 8; --punkte) {
            lblGrund->setFont(schrift(QStringLiteral("QuarzN"), punkte));
            lblGrund->setGeometry(feld);
            cmdMeldungEnde->move(knopfOrt);
            if (lblGrund->heightForWidth(feld.width()) <= feld.height()) return;
        }
    }
}

// erfolg chooses the letter picture and which of the two end buttons is shown.
void Mail::meldung(const QString& text, bool erfolg) {
    lblMeldung->setText(text);
    lblGrund->clear();
    meldungEinpassen();
    imgMeldung->setPicture(vorlageLetter[erfolg ? 1 : 0]->Picture());
    frmMeldung->show();
    // Success gives the button that closes the dialog; failure gives the one that goes back to the
    // lists.
    cmdSendEnde->setVisible(erfolg);
    cmdMeldungEnde->setVisible(!erfolg);
}

void Mail::fehlermeldung(const QString& text, const QString& grund) {
    spielen(wav(QStringLiteral("falsch.wav")));
    // meldung clears the reason and fits the panel, so the reason is set afterwards and the panel
    // fitted again.
    meldung(text, false);
    lblGrund->setText(Meldung::alsText(grund));
    meldungEinpassen();
}

void Mail::cmdSend2_MouseDown() {
    frmLöschen->hide();
    const QListWidgetItem* klasse = List1->currentItem();
    // fehlermeldung returns void, so each check ends the send right here.
    if (!klasse || klasse->text().isEmpty()) return fehlermeldung(QStringLiteral("Du hast keine Klasse ausgewählt."));
    const QList<QListWidgetItem*> kinder = List2->selectedItems();
    if (kinder.isEmpty()) return fehlermeldung(QStringLiteral("Du hast kein Kind ausgewählt."));
    const QString C = klasse->text();
    // Only the first selected child is sent to.
    const QString K = kinder.first()->text();
    const Postfach::Sendung sendung = Postfach::senden(AktuelleKlasse, AktuellesKind, C, K);
    switch (sendung.ergebnis) {
    case Postfach::Ergebnis::Verschickt:
        spielen(wav(QStringLiteral("richtig.wav")));
        meldung(QStringLiteral("Deine Mail wurde erfolgreich an %1 (%2) verschickt.").arg(K, C), true);
        break;
    // A full mailbox gets no reason line; KeinKonto and Fehler share one message with the reason
    // from Postfach.
    case Postfach::Ergebnis::Voll:
        fehlermeldung(QStringLiteral("Der Postkasten von %1 (%2) ist voll.").arg(K, C));
        break;
    case Postfach::Ergebnis::KeinKonto:
    case Postfach::Ergebnis::Fehler:
        // with the reason, as every failed save gives it (another computer writing there, a full disk)
        fehlermeldung(QStringLiteral("Die Mail konnte nicht an %1 (%2) verschickt werden.").arg(K, C), sendung.grund);
        break;
    }
}

void Mail::cmdDontSend_MouseDown() {
    spielen(wav(QStringLiteral("knopf2.wav")));
    beideSchliessen();
}

void Mail::cmdMeldungEnde_MouseDown() {
    spielen(wav(QStringLiteral("knopf2.wav")));
    frmMeldung->hide();
    frmLöschen->hide();
}

void Mail::cmdSendEnde_MouseDown() {
    frmLöschen->hide();
    spielen(wav(QStringLiteral("knopf2.wav")));
    frmSend->hide();
}

void Mail::cmdMüll_MouseDown() {
    // Raised so that it lies over the send dialog as well.
    frmLöschen->show();
    frmLöschen->raise();
    spielen(wav(QStringLiteral("maillöschen.wav")));
}

void Mail::cmdLöschenNein_MouseDown() {
    beideSchliessen();
    spielen(wav(QStringLiteral("knopf2.wav")));
}

// With no mail open there is nothing to delete: the own mail, not even shown, stays as it is.
void Mail::cmdLöschenJa_MouseDown() {
    const int i = OffeneMail;
    // A received mail is deleted from its slot. On success its icon, the ring, the sender and the
    // text disappear, and OffeneMail is reset, so a second yes does nothing.
    if (i >= 1 && i <= Postfach::Plaetze) {
        if (!Postfach::loeschen(AktuelleKlasse, AktuellesKind, i)) {
            MsgBox(QStringLiteral("Die Mail konnte nicht gelöscht werden."), vbExclamation);
        } else {
            lblAbsender->clear();
            imgText[i]->hide();
            imgKreis->hide();
            rtfText->setText(QString());
            OffeneMail = -1;
        }
    } else if (i == 0) {
        rtfText->setText(QString());
        eigeneSpeichern();
    }
    // Every answer closes the question and the send dialog.
    beideSchliessen();
    spielen(wav(QStringLiteral("knopf2.wav")));
}

void MailRegistrieren() {
    // Registers both windows by name and preloads the fonts and images this window uses.
    Formular::registrieren(QStringLiteral("Mail"), [] { return new Mail; });
    Formular::registrieren(QStringLiteral("einstMail"), [] { return new einstMail; });
    Schriften::vormerken(QList<QFont>{schrift(QStringLiteral("QuarzN"), 14), schrift(QStringLiteral("QuarzN"), 11), schrift(QStringLiteral("QuarzN"), 16, true), schrift(QStringLiteral("Times New Roman"), 12), schrift(QStringLiteral("QuarzN"), 14, true)});
    KunstbilderVormerken({
                          {QStringLiteral("schreiben/Kreuz_0.svg"), QSize()},
                          {QStringLiteral("schreiben/Kreuz_1.svg"), QSize()},
                          {QStringLiteral("mail/senden.svg"), QSize()},
                          {QStringLiteral("mail/muell.svg"), QSize()},
                          {QStringLiteral("mail/brief0.svg"), QSize()},
                          {QStringLiteral("mail/brief.svg"), QSize()},
                          {QStringLiteral("schreiben/imgKreis.svg"), QSize()},
                          {QStringLiteral("mail/drucker.svg"), QSize()},
                          {QStringLiteral("mail/briefmarke.svg"), QSize()},
                          {QStringLiteral("mail/senden2_0.svg"), QSize()},
                          {QStringLiteral("mail/senden2_1.svg"), QSize()},
                          {QStringLiteral("mail/brief_falsch.svg"), QSize()},
                          {QStringLiteral("mail/brief_richtig.svg"), QSize()}});
}
