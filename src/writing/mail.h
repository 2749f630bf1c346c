// The mailbox: a child writes its own mail, reads the mails classmates sent it, sends its mail to any
// child of the store, deletes mails, prints and lets the robot read, with the writing keyboard.
#pragma once

#include <memory>

#include "writing/schreibfenster.h"

class Bild;
class Dir;
class File;
class Lesebot;
class QLabel;
class QListWidget;
class QTimer;
class Rahmen;
class RichTextBox;
class Schreibtastatur;

class Mail : public Schreibfenster {
public:
    Mail();
    ~Mail() override;

    // The mail icons and the arrival message.
    void MailRefresh();
    // The keyboard's picture loader and key sound, as the other windows call them.
    void Tastenbelegung();
    void Padausgabe();

    QLabel* lblAbsender = nullptr;
    RichTextBox* rtfText = nullptr;
    QLabel* lblKind = nullptr;
    Bild* cmdSend = nullptr;
    Bild* cmdMüll = nullptr;
    Steuerfeld<Bild*, 0, 10> imgText;
    Bild* imgKreis = nullptr;
    Bild* Print = nullptr;
    Bild* imgHebel = nullptr;
    Bild* imgNeu = nullptr;
    std::unique_ptr<Lesebot> lesebot;
    std::unique_ptr<Schreibtastatur> pad;

    // The send dialog with its lists and its message panel.
    Rahmen* frmSend = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    Steuerfeld<Bild*, 0, 1> Image5;
    Bild* cmdDontSend = nullptr;
    Bild* cmdSend2 = nullptr;
    Steuerfeld<Bild*, 0, 1> vorlageSend;
    Rahmen* frmMeldung = nullptr;
    Bild* imgMeldung = nullptr;
    QLabel* lblMeldung = nullptr;
    QLabel* lblGrund = nullptr;  // why a send failed
    Bild* cmdSendEnde = nullptr;
    Bild* cmdMeldungEnde = nullptr;
    Steuerfeld<Bild*, 0, 1> vorlageLetter;  // (0) not sent, (1) sent or arrived
    Dir* Dir1 = nullptr;
    File* FileKind = nullptr;
    QTimer* Timer1 = nullptr;

    // The delete question.
    Rahmen* frmLöschen = nullptr;
    Steuerfeld<QLabel*, 0, 2> Label1;
    Bild* cmdLöschenJa = nullptr;
    Bild* cmdLöschenNein = nullptr;

    int OffeneMail = -1;  // -1 none, 0 the own mail, 1-10 a received mail

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void imgende_MouseDown() override;
    // The own mail, when it is the one open.
    bool sichern() override;

private:
    // The constructor's parts; ja and nein are the tick and cross the dialogs share.
    void textAnlegen();
    void knöpfeAnlegen();
    void tastaturAnlegen();
    void sendedialogAnlegen(const QPixmap& ja, const QPixmap& nein);
    void meldungAnlegen(const QPixmap& ja);
    void löschfrageAnlegen(const QPixmap& ja, const QPixmap& nein);

    void imgText_Click(int index);
    void rtfText_KeyPress(int& KeyAscii);
    void List1_Click();
    void List2_Click();
    void Print_MouseDown();
    void imgNeu_MouseDown();
    void cmdSend_MouseDown();
    void cmdSend2_MouseDown();
    void cmdDontSend_MouseDown();
    void cmdMeldungEnde_MouseDown();
    void cmdSendEnde_MouseDown();
    void cmdMüll_MouseDown();
    void cmdLöschenJa_MouseDown();
    void cmdLöschenNein_MouseDown();
    void Timer1_Timer();

    void beideSchliessen();  // the delete question and the send dialog
    bool weiss() const;      // the own mail is open and may be written
    // The own mail to "Mail0.rtf"; a German message when it fails. imPostfach: whether the mailbox took it
    // (false when only a rescue copy has it).
    bool eigeneSpeichern(bool* imPostfach = nullptr);
    void mailLaden(int index);
    void meldung(const QString& text, bool erfolg);
    void fehlermeldung(const QString& text, const QString& grund = QString());
    void meldungEinpassen();

    bool hebelLäuft_ = false;
};

void MailRegistrieren();
