// The accounts page: lists classes and children, sets the teacher area's chosen class and child,
// creates and deletes both, and reloads the open settings pages when another child is chosen.
#pragma once

#include <QSet>

#include "platform/formular.h"

class Dir;
class File;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Rahmen;
class Bild;

class einstKonten : public Formular {
public:
    einstKonten();

    void Aktualisieren();
    bool IsFormLoaded(const QString& name) const;
    void KinderKontoAnlegen();
    bool imAnlegen() const { return imAnlegen_; }

    // The status labels that the teacher window's timer reads and recolours.
    QLabel* lblKlasse;
    QLabel* lblKind;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The constructor's parts, with the font of their headings.
    void klassenAnlegen(const QFont& ueberschrift);
    void kinderAnlegen(const QFont& ueberschrift);

    void List1_Click();
    void FileKind_Click();
    void cmdNeueKlasse_Click();
    void cmdOK_Click();
    void cmdKlasseLöschen_Click();
    void cmdNeuesKind_Click();
    bool txtKind_KeyPress(QKeyEvent* e);  // false: the key is swallowed
    void cmdOkKind_Click();
    void cmdOkKind_MouseDown();
    void cmdKindLöschen_Click();

    void klasseWaehlen(int zeile);
    QString gewaehlteKlasse() const;
    void seitenNeuLaden();
    void nichtAnzeigbareMelden(const QString& ordner, bool kinder);

    Rahmen* Frame2;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* List1;
    QPushButton* cmdNeueKlasse;
    QPushButton* cmdKlasseLöschen;
    QGroupBox* frmNeueKlasse;
    QLineEdit* txtKlasse;
    QPushButton* cmdOK;
    Dir* Dir1;
    Rahmen* Frame1;
    QLabel* Label1;
    File* FileKind;
    QPushButton* cmdNeuesKind;
    QPushButton* cmdKindLöschen;
    QGroupBox* frmKind;
    QLineEdit* txtKind;
    QPushButton* cmdOkKind;
    Bild* Image5[2];

    bool listeAusCode_ = false;
    bool listeGewechselt_ = false;
    bool klickOhneWechsel_ = false;
    bool imAnlegen_ = false;
    QSet<QString> gemeldet_;  // folders said to be left out of the lists, once each while the page is open
};
