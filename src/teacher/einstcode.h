// The teacher code page: shows and changes the teacher code, chooses the speech voice, lists the
// system voices and lets the teacher hear the voice; opens the data store dialog.
#pragma once

#include "platform/formular.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class einstCode : public Formular {
public:
    einstCode();

protected:
    void Form_Load() override;

private:
    // The constructor's parts; b is a frame's width.
    void codeAnlegen(int b);
    void stimmeAnlegen(int b);

    void cmdPin_Click();
    void StimmCheck_Click();
    void Command1_Click();
    void Command2_Click();
    void List1_Click() {}
    void cmdDatenablage_Click();

    void codeZeigen();
    void stimmeZeigen();

    QGroupBox* Frame1;
    Steuerfeld<QLabel*, 0, 3> label1;
    QLineEdit* txtPinAlt;
    QLineEdit* txtPinNeu;
    QPushButton* cmdPin;
    QGroupBox* Frame2;
    QPushButton* cmdDatenablage;
    QGroupBox* Frame3;
    QCheckBox* StimmCheck;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;
};
