// "Wörter schreiben": the child writes a word sound by sound on its initial-sound keyboard.
#pragma once

#include <QHash>
#include <QVector>
#include <functional>

#include "konto/wert.h"
#include "exercises/words/durchgliedernstand.h"
#include "core/uebungsfenster.h"

class Bild;
class Klicklabel;
class QLabel;
class QTimer;

class durchgliedern2 : public Uebungsfenster {
public:
    durchgliedern2();

    void NeueAufgabe();
    // False when the window went away during one of their waits: the handler then returns at once.
    bool AufgabeVorsprechen();
    bool lautausgabe();
    void Anzeige();
    void Tastenbelegung();

    // What the tests and the teacher see of the task.
    const QString& aufgabenwort() const { return wort_; }
    int position() const { return position_; }
    bool beschaeftigt() const { return beschaeftigt_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // building the window, one part each
    void aufgabeBauen();
    void fortschrittBauen();
    void tastaturBauen();
    void knoepfeBauen();

    void Taste_MouseDown(int index);
    void Lbl_MouseDown(int index);
    void Timer1_Timer();
    void imgAufgabe_Click();
    void speaker_MouseDown();
    void imgNeu_MouseDown();
    void imgende_MouseDown();

    // Runs a guarded handler: nothing while busy, busy for its whole run, free again at its end.
    void geschuetzt(const std::function<void()>& ablauf);
    void tastendruck(int index, bool perLabel);
    void wortFertig(bool perLabel);
    bool stufenaufstieg(bool perLabel);
    void tastaturLaden();
    void kastenFarben(int i, const QColor& hinter, const QColor& text);
    void kaestenPacken();
    void kleineLabels(bool klein);

    QString wortDatei(int k) const;  // "wav3\<word>\dg_<word><k>.wav"

    Bild* imgVorgabe;
    QLabel* Label1;
    Steuerfeld<QLabel*, 1, 10> LblBst;
    QLabel* lblEingabe;
    Steuerfeld<Bild*, 0, 41> Taste;
    Steuerfeld<Klicklabel*, 0, 36> Lbl;
    QLabel* lblGiftschrank;
    Bild* merkbild;
    Steuerfeld<Bild*, 1, 10> Lampe;
    Bild* LampeAktiv;
    Bild* LampeInaktiv;
    QLabel* LblKategorie;
    QLabel* LblPoints;
    QLabel* lblKind;
    Bild* imgAufgabe;
    Bild* speaker;
    Bild* imgNeu;
    Bild* imgHebel;
    Bild* imgende;
    QTimer* Timer1;

    bool beschaeftigt_ = false;
    QString endung_ = QStringLiteral("dg1");
    QVector<Wert> Tastenvarianten = QVector<Wert>(56);
    QHash<int, QString> tastenordner_;  // the picture sets' folders, looked up once per activation
    int AktuelleTaste = 0;
    Wert AktuelleVariante;
    Durchgliedern::Stand stand_;
    int satz_ = 0;
    QString wort_;
    int laenge_ = 0;
    int position_ = 1;
    int fertig_ = 0;  // 1 from the word's completion to the next task
    QString tastenstring_;
    int tonTaste_ = 0;  // the Tastennummer whose sound plays
};
