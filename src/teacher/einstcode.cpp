#include "teacher/einstcode.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/global.h"
#include "core/sprachausgabe.h"
#include "konto/satzdatei.h"
#include "platform/cp1252.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/speech/systemstimmen.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
constexpr int kCodeSatz = 5;
constexpr int kStimmeSatz = 6;
const QString kTitel = QStringLiteral("Lehrkraft-Code");

QString lehrkraftDatei() { return DatenablagePfad + QStringLiteral("vzrb.dem"); }

// A code the main menu's code box can take again: a character the settings file cannot hold would be
// stored as "?", one the keyboard cannot type could never be entered, and either would lock the teacher out.
bool codeSpeicherbar(const QString& code) {
    for (QChar c : code)
        if (!c.isPrint() || (Cp1252::zeichen(c) == '?' && c != QLatin1Char('?'))) return false;
    return true;
}

QLabel* hinweis(QWidget* eltern, int index, const QString& text, const QRect& g) {
    QLabel* l = neuesLabel(eltern, feldName(QStringLiteral("label1"), index), text, schrift(QString(), 9));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(g);
    return l;
}
}  // namespace

einstCode::einstCode() : Formular(QStringLiteral("einstCode")) {
    setWindowTitle(QStringLiteral("Lehrkraft-Code, Datenablage, Sprechstimme"));
    resize(px(SeitenBreite), px(SeitenHoehe));
    const int b = width() - 16;  // a frame's width

    codeAnlegen(b);

    Frame2 = neueGruppe(this, QStringLiteral("Frame2"), QStringLiteral("Datenablage"), QRect(8, 208, b, 64));
    cmdDatenablage = neuerKnopf(Frame2, QStringLiteral("cmdDatenablage"), QStringLiteral("Datenablage einstellen..."),
                                QRect(280, 24, 200, 30));

    stimmeAnlegen(b);

    connect(cmdPin, &QPushButton::clicked, this, [this] { cmdPin_Click(); });
    connect(cmdDatenablage, &QPushButton::clicked, this, [this] { cmdDatenablage_Click(); });
    connect(StimmCheck, &QCheckBox::clicked, this, [this] { StimmCheck_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
}

// The teacher code: the current one, a new one and its button.
void einstCode::codeAnlegen(int b) {
    Frame1 = neueGruppe(this, QStringLiteral("Frame1"), QStringLiteral("Lehrkraft-Code"), QRect(8, 6, b, 196));
    label1[0] = hinweis(Frame1, 0, QStringLiteral("Aktueller Code für den Zugang zum Lehrkraft-Modus:"), QRect(12, 24, 300, 36));
    txtPinAlt = new QLineEdit(Frame1);
    txtPinAlt->setObjectName(QStringLiteral("txtPinAlt"));
    txtPinAlt->setReadOnly(true);
    txtPinAlt->setFocusPolicy(Qt::NoFocus);
    txtPinAlt->setFont(schrift(QStringLiteral("Arial"), 18, true));
    txtPinAlt->setAlignment(Qt::AlignCenter);
    txtPinAlt->setGeometry(330, 24, 150, 36);
    label1[1] = hinweis(Frame1, 1, QStringLiteral("Geben Sie hier den neuen Code für den Zugang zum Lehrkraft-Modus ein:"),
                        QRect(12, 76, 300, 36));
    txtPinNeu = new QLineEdit(Frame1);
    txtPinNeu->setObjectName(QStringLiteral("txtPinNeu"));
    txtPinNeu->setMaxLength(4);
    txtPinNeu->setFont(schrift(QStringLiteral("Arial"), 18, true));
    txtPinNeu->setAlignment(Qt::AlignCenter);
    txtPinNeu->setGeometry(330, 76, 150, 36);
    cmdPin = neuerKnopf(Frame1, QStringLiteral("cmdPin"), QStringLiteral("Neuen Code übernehmen"), QRect(280, 130, 200, 30));
}

// The robot voice or the speech synthesis with its voices.
void einstCode::stimmeAnlegen(int b) {
    Frame3 = neueGruppe(this, QStringLiteral("Frame3"), QStringLiteral("Sprechstimme / Sprachsynthese"), QRect(8, 278, b, 244));
    // Both hints stand in one place: at most one of them is shown.
    const QRect hinweisOrt(12, 22, b - 24, 78);
    label1[2] = hinweis(Frame3, 2,
                        QStringLiteral("Auf diesem Computersystem steht die deutsche Sprechstimme 'Hedda' zur Sprachausgabe zur "
                                       "Verfügung und wird voreingestellt verwendet. Wenn Sie die Roboterstimme von Logox "
                                       "verwenden möchten, so setzen Sie ein Häkchen in diesem Auswahlfeld:"),
                        hinweisOrt);
    label1[3] = hinweis(Frame3, 3,
                        QStringLiteral("Auf diesem Computersystem steht die deutsche Sprechstimme 'Hedda' zur Sprachausgabe "
                                       "NICHT zur Verfügung. Daher wird voreingestellt die Sprachausgabe 'Logox' als "
                                       "Roboterstimme verwendet."),
                        hinweisOrt);
    label1[2]->hide();
    label1[3]->hide();
    StimmCheck = new QCheckBox(QStringLiteral("Roboterstimme (Logox) verwenden"), Frame3);
    StimmCheck->setObjectName(QStringLiteral("StimmCheck"));
    StimmCheck->setChecked(true);
    StimmCheck->setCursor(Formular::zeigeHand());
    StimmCheck->setGeometry(12, 102, b - 24, 24);
    List1 = new QListWidget(Frame3);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(12, 132, 300, 100);
    Command1 = neuerKnopf(Frame3, QStringLiteral("Command1"), QStringLiteral("Stimmen suchen"), QRect(324, 132, 156, 30));
    Command2 = neuerKnopf(Frame3, QStringLiteral("Command2"), QStringLiteral("Stimme testen"), QRect(324, 168, 156, 30));
}

void einstCode::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    // The data store dialog comes with the data store part of the program.
    cmdDatenablage->setEnabled(Formular::registriert(QStringLiteral("frmPfad")));
    try {
        LehrkraftCodeLaden();  // an empty record is the default code, as at start-up
        Sprechstimme = Satzdatei(lehrkraftDatei()).text(kStimmeSatz);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Datei \"vzrb.dem\" der Datenablage konnte nicht gelesen werden (%1).\n\n"
                              "Es gelten weiter der bisherige Code und die bisherige Sprechstimme.").arg(f.text()),
               vbExclamation, kTitel);
    }
    codeZeigen();
    txtPinNeu->clear();
    stimmeZeigen();
}

void einstCode::codeZeigen() {
    // Masked like the main menu's code box, one "*" a character; the code itself never enters the box.
    txtPinAlt->setText(QString(LehrkraftCode.size(), QLatin1Char('*')));
}

void einstCode::stimmeZeigen() {
    const QString stimme = Sprechstimme.toUpper();
    const bool logox = stimme == QLatin1String("LOGOX");
    const bool hedda = stimme == QLatin1String("HEDDA");
    const bool heddaDa = SapiStimmeVorhanden();
    // A value the program never writes shows the page as laid out: box ticked, no hint.
    StimmCheck->setVisible(heddaDa || (!logox && !hedda));
    StimmCheck->setEnabled(true);
    StimmCheck->setChecked(!hedda || !heddaDa);
    label1[2]->setVisible((logox || hedda) && heddaDa);
    label1[3]->setVisible((logox || hedda) && !heddaDa);
    // Without Hedda the robot speaks; the record keeps the teacher's choice for a computer that has her.
    if (hedda && !heddaDa) Sprechstimme = QStringLiteral("LOGOX");
}

void einstCode::cmdPin_Click() {
    const QString neu = txtPinNeu->text();
    if (neu.size() != 4) return;
    if (!codeSpeicherbar(neu)) {
        MsgBox(QStringLiteral("Der neue Code enthält Zeichen, die nicht gespeichert werden können.\n\n"
                              "Bitte verwenden Sie nur Buchstaben, Ziffern, Leerzeichen und Satzzeichen der Tastatur."),
               vbExclamation, kTitel);
        return;
    }
    try {
        Satzdatei(lehrkraftDatei()).setText(kCodeSatz, neu);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Der neue Code konnte nicht gespeichert werden (%1).\n\nEs gilt weiter der bisherige Code.")
                   .arg(f.text()),
               vbCritical, kTitel);
        return;
    }
    LehrkraftCode = neu;
    codeZeigen();
    txtPinNeu->clear();
}

void einstCode::StimmCheck_Click() {
    const QString vorher = Sprechstimme;
    const QString neu = StimmCheck->isChecked() ? QStringLiteral("LOGOX") : QStringLiteral("HEDDA");
    // Only a stored choice is shown as made: it must hold at the next start too.
    try {
        Satzdatei(lehrkraftDatei()).setText(kStimmeSatz, neu);
    } catch (const LaufzeitFehler& f) {
        StimmCheck->setChecked(!StimmCheck->isChecked());
        MsgBox(QStringLiteral("Die Sprechstimme konnte nicht gespeichert werden (%1).\n\nEs bleibt bei der bisherigen "
                              "Sprechstimme.").arg(f.text()),
               vbCritical, QStringLiteral("Sprechstimme"));
        Sprechstimme = vorher;
        return;
    }
    Sprechstimme = neu;
}

void einstCode::Command1_Click() {
    List1->clear();
    for (const Systemstimme& s : Systemstimmen::installierte()) List1->addItem(s.beschreibung);
}

void einstCode::Command2_Click() {
    // The hint that is shown is spoken; with neither shown there is nothing to say.
    if (!label1[2]->isHidden()) Sprachausgabe(label1[2]->text());
    else if (!label1[3]->isHidden()) Sprachausgabe(label1[3]->text());
}

void einstCode::cmdDatenablage_Click() {
    if (Formular* pfad = Formular::holen(QStringLiteral("frmPfad"))) pfad->Show();
}
