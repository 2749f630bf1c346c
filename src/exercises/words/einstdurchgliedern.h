// Teacher page "Wörter schreiben": the child's stage, the words of a stage with their counts, and the
// assignment of a stage.
#pragma once

#include <QVector>

#include "platform/formular.h"

class Klicklabel;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

class einstDurchgliedern : public Formular {
public:
    einstDurchgliedern();

    void EinstellungenLaden();
    void StelleAnzeigen();
    void EinstellungenSpeichern();

protected:
    void Form_Load() override;

private:
    // The constructor's parts; B is the page's inner width.
    void erklaerungAnlegen(int B);
    void wortlisteAnlegen();
    void stufe18Anlegen();
    void stufenreglerAnlegen(int B);
    void kriterienAnlegen(int B);

    void Slider1_Scroll();
    void CMDdgstufezuweisen_Click();
    void lblKriterien_MouseDown();
    void cmdKriterienOk_Click();

    QSlider* Slider1;
    QLabel* lblStufe;
    QGroupBox* frmStufe;
    QPushButton* CMDdgstufezuweisen;
    QLabel* Label7;
    Steuerfeld<QLabel*, 1, 10> lblStelle;
    Steuerfeld<QLabel*, 1, 10> lblwortliste;
    Steuerfeld<QLabel*, 1, 10> lbldg2;
    QLabel* lblGesamt;
    QListWidget* List2;
    QFrame* frm18;
    Klicklabel* lblKriterien;
    QFrame* frmKriterien;
    QPushButton* cmdKriterienOk;

    int stufe_ = 1;
    int ersterSatz_ = 1;
    QVector<int> zaehler_ = QVector<int>(201, 0);
};
