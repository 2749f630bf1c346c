// The story workshop: the child writes, switches and publishes its ten stories, with the writing keyboard
// and the read-aloud robot.
#pragma once

#include <memory>

#include "konto/wert.h"
#include "writing/schreibfenster.h"

class Bild;
class File;
class Lesebot;
class QLabel;
class QColor;
class QListWidget;
class QRect;
class QTimer;
class Rahmen;
class RichTextBox;
class Schreibtastatur;
class Vorschaubild;

class Schreiben : public Schreibfenster {
public:
    Schreiben();
    ~Schreiben() override;

    // The keyboard's picture loader and key sound, as the other windows call them.
    void Tastenbelegung();
    void Padausgabe();

    RichTextBox* rtfText = nullptr;
    QLabel* lblKind = nullptr;
    Steuerfeld<Bild*, 1, 10> imgText;
    Bild* imgKreis = nullptr;
    Steuerfeld<Bild*, 1, 10> imgPublizieren;
    Bild* imgRot = nullptr;
    Bild* imgGrün = nullptr;
    std::unique_ptr<Lesebot> lesebot;
    std::unique_ptr<Schreibtastatur> pad;

    Wert AktuellerText;  // the open story, 1-10

    // The format panel and its mirror.
    Steuerfeld<Bild*, 0, 1> cmdFormat;  // (0) opens the panel, (1) on the panel closes it
    Rahmen* frmFormat = nullptr;
    Bild* cmdFett = nullptr;
    Bild* cmdKursiv = nullptr;
    Bild* cmdUnterstrichen = nullptr;
    Bild* cmdLinks = nullptr;
    Bild* cmdZentriert = nullptr;
    Bild* cmdRechts = nullptr;
    Bild* cmdSchriftgröße1 = nullptr;
    Bild* cmdSchriftgröße2 = nullptr;
    Bild* cmdSchriftgröße3 = nullptr;
    Steuerfeld<Bild*, 1, 6> cmdFarbe;
    // Hidden holders: (1) the format is in force, (0) it is not.
    Steuerfeld<Bild*, 0, 1> fett, kursiv, unter, links, zentriert, rechts, klein, mittel, groß;
    QTimer* Timer2 = nullptr;
    void Timer2_Timer();  // Timer2 calls it every 100 ms

    // The picture panel and printing.
    Bild* cmdBilder = nullptr;
    Rahmen* frmBilder = nullptr;
    QListWidget* Listbilder = nullptr;
    Vorschaubild* Picture1 = nullptr;
    QWidget* shpBild = nullptr;
    File* fileBilder = nullptr;
    Bild* Print = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // The open story and which one it is (record 11).
    bool sichern() override;

private:
    void imgText_Click(int index);
    void imgPublizieren_MouseDown(int index);
    void rtfText_KeyPress(int& KeyAscii);

    // A panel of the window and a picture button of our artwork, at twips.
    static Rahmen* neuesPanel(QWidget* fenster, const QString& name, const QRect& twips, const QColor& farbe);
    static Bild* neuerBildknopf(QWidget* eltern, const QString& name, const QString& kunst, const QRect& twips);

    void formatAnlegen();
    void cmdFormat_MouseDown(int index);
    void cmdFett_Click();
    void cmdKursiv_Click();
    void cmdUnterstrichen_Click();
    void cmdSchriftgröße1_Click();
    void cmdSchriftgröße2_Click();
    void cmdSchriftgröße3_Click();
    void cmdLinks_Click();
    void cmdZentriert_Click();
    void cmdRechts_Click();
    void cmdFarbe_Click(int index);
    void farbknopfSetzen(int index, bool gewählt);

    void bilderAnlegen();
    void bilderListeFüllen();
    void cmdBilder_MouseDown();
    void Listbilder_Click();
    void Picture1_MouseMove();
    void frmBilder_MouseMove();
    void Picture1_MouseDown();
    void Print_MouseDown();

    int offeneGeschichte() const;
    void kreisSetzen(int n);
    void geschichteLaden(int n);
    bool geschichteSpeichern();
    void geschichtenbilderSetzen();
    void geschichtenbildSetzen(int n, bool mitText);
    void schriftAnwenden();

    int schriftart_ = 0;       // record 14 as read at the last activation or switch
    // The mirror's two colour numbers, 0 while empty.
    int hervorgehobeneFarbe_ = 0;
    int auswahlFarbe_ = 0;
};

void SchreibenRegistrieren();
