// The data store download: six steps that fetch the packages, unpack them and sort them into the store.
#pragma once

#include <QString>

#include "platform/formular.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class frmDatenAblageDownload : public Formular {
public:
    frmDatenAblageDownload();

    // The steps return false when the program ends inside them (a fatal failure or the user's Yes).
    bool daPfadErmitteln();
    bool da1OrdnerAnlegen();
    bool da2paketeholen();
    void Pause(double sekunden);
    bool da3auspacken();
    bool da4anordnen();
    int da5einsortieren();  // the number of files that could not be sorted in
    bool MachOrdner(const QString& pfad);

    bool DownloadFertig = false;
    int Fehlgeschlagen = 0;
    QString KandidatenOrdner[3];

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

private:
    void Timer7_Timer();
    void cmdOnOff_Click() {}
    void abschliessen();

    void schrittBeginnt(QLabel* label, const QString& text);
    void schrittFertig(QLabel* label, const QString& text);
    void statuszeilenUnter(QLabel* zeile);
    void zeilenVerbergen();
    void zeilenAnSchritt(QLabel* schritt);
    void zeigen(QLabel* l, const QString& text);
    void zeitAnzeigen(bool mitKommas);
    void fatal(const QString& text, int flags, const QString& titel);
    bool weiter() const;
    QString schreibrechtText() const;
    static bool schreibtest(const QString& ordner);

    QGroupBox* frmDaAbDown = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QProgressBar* PB1 = nullptr;
    QPushButton* cmdOnOff = nullptr;
    QTimer* Timer7 = nullptr;

    QString PaketOrdner = QStringLiteral("QZ3\\");
    QString PaketBuchstabe = QStringLiteral("V");
    double DownloadBeginn = 0;
    int PaketAnzahl = 0;
    long long DateiAnzahl = 0;
    int PaketZaehler = 0;
    bool ohneFrage_ = false;
};
