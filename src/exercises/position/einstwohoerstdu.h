// The teacher page of the sound-position exercise: which letters the child practises, its first
// answers per letter and in total, whether it may choose the letters itself, and the reset.
#pragma once

#include "platform/formular.h"

class QLabel;
class QPushButton;
class QRadioButton;

class einstwohoerstdu : public Formular {
public:
    einstwohoerstdu();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The constructor's parts.
    void tabelleAnlegen();
    void summenAnlegen();
    void einstellungAnlegen();

    void lblAnlaut_Click(int index);
    void Option1_MouseDown(int index);
    void CmdNullen_Click();
    void StandAnzeigen();
    void LauteSperren();
    void MindestensEinLaut();

    QString datei() const;
    void faerben(int index, const QColor& farbe, const QString& tooltip);
    // Writes one letter's record; false (after a message) when the file cannot be written.
    bool buchstabeSchreiben(int index, bool aktiv);
    void dateiFehler();

    Steuerfeld<QLabel*, 1, 26> lblAnlaut;
    Steuerfeld<QLabel*, 1, 26> LblAnlaut3;
    Steuerfeld<QLabel*, 1, 26> LblAnlaut2;
    Steuerfeld<QLabel*, 1, 2> LblAnlautGesamt;
    Steuerfeld<QRadioButton*, 0, 1> Option1;
    QPushButton* CmdNullen;
    QLabel* Label2;
};
