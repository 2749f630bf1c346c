// The teacher page of the initial-sound keyboard: the layouts of the store, the chosen child's layout, a
// layout's picture set per key and its rare sounds; new layouts, deletion, a layout for the whole class.
#pragma once

#include <array>
#include <memory>

#include "platform/formular.h"

class Bild;
class File;
class QLabel;
class QLineEdit;
class QPushButton;
class Tastatur;
class Wert;

class einstPad : public Formular {
public:
    einstPad();
    ~einstPad() override;

    // The picture of key AktuelleTaste from picture set AktuelleVariante (the keyboard's state).
    void Tastenbelegung();
    Tastatur& tastatur() { return *tastatur_; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The constructor's parts.
    void listeAnlegen(const QFont& text);
    void brettAnlegen();
    void giftschrankAnlegen();

    void FilePad_Click();
    void Taste_MouseDown(int index);
    void Giftschrank_MouseDown(int index);
    void cmdPadZuweisen_Click();
    void cmdPadLöschen_Click();
    void cmdPadErzeugen_Click();
    void cmdPadOk_Click();

    // The marked layout's file name; "" when nothing is marked or the name could name no file of its own.
    QString markierteTastatur() const;
    // Draws the layout's keys and shows its rare sounds (one reading of the file).
    void layoutZeigen(const QString& datei);
    void giftschrankZeigen(const Wert& satz43);
    void namenseingabeZeigen(bool an);
    // Record 14 of a child of the chosen class; false (and the child left alone) when its files fail.
    bool tastaturGeben(const QString& kind, const QString& datei);
    // The children of the class as FileKind lists them, names that could name no folder left out.
    QStringList kinder() const;

    QLabel* Label3;
    File* FilePad;
    File* FileKind;
    QLabel* lblAktPad;
    Bild* Image1;
    std::unique_ptr<Tastatur> tastatur_;
    Steuerfeld<Bild*, 0, 2> Giftschrank;
    Steuerfeld<QLabel*, 0, 1> lblGiftschrank;
    QPushButton* cmdPadZuweisen;
    QPushButton* cmdPadLöschen;
    QPushButton* cmdPadErzeugen;
    QLabel* lblPad;
    QLineEdit* txtPad;
    QPushButton* cmdPadOk;

    std::array<int, 43> Variantenzahlen{};  // [1]..[42]: picture sets of each key, from "Padmod.mdl"
};
