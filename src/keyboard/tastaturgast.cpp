/*
 * Builds a fixed 800 x 600 window that holds a rich text box and a Schreibtastatur writing into
 * it. Its Art shapes it as the story window (ten story icons) or the mailbox (delete question,
 * send panel, white box). The window hooks into the keyboard through callbacks: the story window
 * refreshes the open story's icon after each insert, and the mailbox hides its panels before
 * presses and allows writing only on a white box. Each activation reads the child's letter mode
 * and sets up the keyboard with it.
 */
#include "keyboard/tastaturgast.h"

#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "konto/kindeinstellungen.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"

Tastaturgast::Tastaturgast(Art art)
    : Formular(art == Art::Schreiben ? QStringLiteral("Schreiben") : QStringLiteral("Mail")), art_(art) {
    setFixedSize(800, 600);
    setWindowTitle(art == Art::Schreiben ? QStringLiteral("Geschichten schreiben") : QStringLiteral("E-Mails"));
    setStyleSheet(QStringLiteral("Tastaturgast { background: rgb(255, 240, 200); }"));
    setAutoFillBackground(true);
    // The background colour is set through the palette as well as the style sheet.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 240, 200));
    setPalette(p);
    rtfText = new RichTextBox(QStringLiteral("rtfText"), this);
    rtfText->setGeometry(60, 20, 605, 240);
    rtfText->setFontName(QStringLiteral("QuarzN"));
    if (art == Art::Schreiben) {
        for (int n = 1; n <= 10; ++n) {
            imgText[n] = new Bild(feldName(QStringLiteral("imgText"), n), this);
            imgText[n]->setStretch(true);
            imgText[n]->setPicture(bilder::bild(QStringLiteral("txt1"), n));
            // Icons sit in two columns 52 pixels apart and five rows 48 apart: n = 4 gives (737,
            // 68), and n = 10 gives (737, 212).
            imgText[n]->setGeometry(685 + ((n - 1) % 2) * 52, 20 + ((n - 1) / 2) * 48, 44, 44);
        }
    } else {
        frmLöschen = neuesLabel(this, QStringLiteral("frmLöschen"), QStringLiteral("Löschen?"), schrift(QStringLiteral("Arial"), 12));
        frmLöschen->setGeometry(680, 20, 100, 40);
        frmSend = neuesLabel(this, QStringLiteral("frmSend"), QStringLiteral("Senden"), schrift(QStringLiteral("Arial"), 12));
        frmSend->setGeometry(680, 80, 100, 40);
        rtfText->setBackColor(Qt::white);
    }
    // The keyboard is made after rtfText, which it receives. The callbacks capture this, and pad
    // goes with the window as a member.
    pad = std::make_unique<Schreibtastatur>(this, rtfText);
    if (art == Art::Schreiben) {
        pad->nachEinfuegen = [this] { geschichtenbildSetzen(); };
    } else {
        // Writing is allowed only while the box's background is white, as set above for the
        // mailbox.
        pad->darfSchreiben = [this] { return rtfText->BackColor() == QColor(255, 255, 255); };
        pad->vorTaste = [this](int) { frmLöschen->hide(); };
        pad->vorSchalter = [this](Schreibtastatur::Schalter s) {
            frmLöschen->hide();
            // The delete question hides on any switch; the send panel hides on every switch except
            // Gross.
            if (s != Schreibtastatur::Schalter::Gross) frmSend->hide();
        };
    }
}

Tastaturgast::~Tastaturgast() = default;

void Tastaturgast::geschichtenbildSetzen() {
    // The open story's icon shows "txt2" once the box holds text and "txt1" while it is empty;
    // only the story window fills imgText and wires this method.
    const bool beschrieben = !rtfText->Text().isEmpty();
    imgText[offeneGeschichte]->setPicture(bilder::bild(beschrieben ? QStringLiteral("txt2") : QStringLiteral("txt1"), offeneGeschichte));
}

void Tastaturgast::Form_Activate() {
    // Buchstabenmodus of the child's settings file, read without creating it.
    SatzLeser lg1;
    // Mode 1 stands when the settings file cannot be opened; the file is not created.
    int modus = 1;
    if (lg1.oeffnen(KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg1")),
                    KindEinstellungen::Buchstabenmodus))
        modus = lg1.wert(KindEinstellungen::Buchstabenmodus).ganzzahl();
    // This runs on every activation, so a mode changed in the meantime takes effect.
    pad->einrichten(modus);
}
