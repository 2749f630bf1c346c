// The main menu: class, child and exercise tiles; information, exit question and teacher code.
#pragma once

#include <QImage>

#include "core/uebungen.h"
#include "platform/bmpdatei.h"
#include "platform/formular.h"
#include "platform/twips.h"

class Bild;
class Dir;
class File;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Rahmen;

extern int MenueModus;

class Haupt : public Formular {
public:
    Haupt();
    static constexpr QSize Groesse{px(12000), px(9000)};

    // The built-in word lists; nothing in the program calls them.
    void WortschatzErstellen1();
    void WortschatzErstellen2();
    void AnlautwörterErstellen();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The constructor's parts, one for the backdrop's controls and one for each page.
    void kopfAnlegen();
    void klassenseiteAnlegen();
    void kinderseiteAnlegen();
    void kachelseiteAnlegen();
    void infoseiteAnlegen();
    void endeseiteAnlegen();
    void codeseiteAnlegen();

    void KlassenlisteFuellen(bool leeren);
    void KachelnSetzen();
    // Shows one page; lblWarten goes with every page change, the lever and name plate as given.
    void seiteZeigen(Rahmen* seite, bool hebel, bool kindLeeren);
    void spiele(const QString& datei);

    void List1_Click();
    void List1_MouseDown();
    void FileKind_Click();
    void imgÜbung_MouseDown(int index);
    void imgÜbung_MouseMove(int index);
    void Label2_Leeren();
    void Namen_MouseDown();
    void imgInfo_MouseDown();
    void cmdInfoOk_Click();
    void imgende_MouseDown();
    void cmdJa_Click();
    void cmdNein_Click();
    void imgLehrkraft_MouseDown();
    void cmdPinOk_Click();
    void ImgHead_Click();

    BmpDatei::Streifen hintergrundDatei_;
    QImage hintergrund_;  // 24 bits a pixel as in its file: a quarter less memory than a 32-bit pixmap
    Bild* ImgHead;
    QLabel* Label3;
    QLabel* lblKind;
    Bild* imgInfo;
    Bild* imgLehrkraft;
    Bild* imgende;
    Bild* Namen;
    QLabel* Label2;
    Bild* robo1;

    Rahmen* frmKlassen;
    QListWidget* List1;
    Dir* Dir1;
    Rahmen* frmKinder;
    File* FileKind;
    Rahmen* frmÜbungen;
    Steuerfeld<Bild*, 1, AnzahlUebungen> imgÜbung;
    QLabel* lblWarten;
    Rahmen* frmInfo;
    QPushButton* cmdInfoOk;
    Rahmen* frmEnde;
    QPushButton* cmdJa;
    QPushButton* cmdNein;
    Rahmen* frmCode;
    QLabel* LblPin;
    QLineEdit* txtPin;
    QPushButton* cmdPinOk;
};
