// The data store download: six steps that fetch the packages, unpack them and sort them into the store.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <thread>

#include "datastore/bildtakt.h"
#include "datastore/downloadsperre.h"
#include "platform/formular.h"
#include "platform/speichern.h"

class Bild;
class Hintergrundentpacken;
namespace Entpacken {
struct Ergebnis;
}
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class frmDatenAblageDownload : public Formular {
public:
    frmDatenAblageDownload();
    ~frmDatenAblageDownload() override;

    // The steps return false when the program ends inside them (a fatal failure or the user's Yes).
    bool daPfadErmitteln();
    bool da1OrdnerAnlegen();
    bool daAnderenAbwarten();  // false when the program ends; DownloadFertig when another computer completed the store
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
    void Form_Unload(bool& cancel) override;
    void arbeitSichern() override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer7_Timer();
    void Timer8_Timer();
    void Timer9_Timer();
    bool unvollstaendigMelden();
    void speicherfehler(const QString& grund);
    void paketBeschaedigt(const QString& name, const QString& grund);
    bool entpackt(const Entpacken::Ergebnis& e, const QString& name);

    // The steps of fetching the packages.
    void alteListeEntfernen();
    bool listeHolen(QStringList& zeilen);
    bool listenarchivHolen();
    bool paketeHolen(const QStringList& zeilen);
    bool paketHolen(int i, long long bytes, int dateien);

    // The steps of sorting in.
    bool allesEinsortieren(const QStringList& zeilen, int& fehler);
    void zeileZeigen(int k, qsizetype von, const QString& ziel);
    void entpacktesEntfernen(const QStringList& zeilen);
    void ergebnisZeigen(int fehler);
    void fremdenStandZeigen(int& pakete, int& gesehen);
    void vorausSchreiben();
    void vorausAbwarten();

    // The scene above the steps (downloadszene.cpp).
    void szeneAnlegen();
    void szeneLaden();
    void figurAn(int spalte);
    bool faellt(Bild* b);

    void schrittBeginnt(QLabel* label, const QString& text);
    void schrittFertig(QLabel* label, const QString& text);
    void statuszeilenUnter(QLabel* zeile);
    void zeilenVerbergen();
    void zeilenAnSchritt(QLabel* schritt);
    void zeigen(QLabel* l, const QString& text);        // at once: rows that change seldom
    void imTaktZeigen(QLabel* l, const QString& text);  // at the screen's pace: rows that change per file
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

    Steuerfeld<Bild*, 1, 26> img;  // the tiles: top row 1-13, bottom row 14-26
    QFrame* Shape1 = nullptr;
    Bild* imgPuRechts = nullptr;
    Bild* imgPuLinks = nullptr;
    Bild* imgPuRunter = nullptr;
    Bild* imgKisteDaten = nullptr;
    Bild* imgPlatte = nullptr;
    Bild* imgMauer = nullptr;
    Bild* imgPC = nullptr;
    Steuerfeld<Bild*, 1, 6> imgxy;
    Steuerfeld<Bild*, 1, 3> imgwww;
    Steuerfeld<Bild*, 1, 5> imgwwandel;
    Steuerfeld<Bild*, 1, 8> Dreh;
    Bild* imgKiste = nullptr;
    Bild* imgFahne = nullptr;
    Bild* Picture1 = nullptr;
    Bild* Picture2 = nullptr;
    Bild* Picture3 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;
    QTimer* Timer6 = nullptr;
    QTimer* Timer7 = nullptr;
    QTimer* Timer8 = nullptr;
    QTimer* Timer9 = nullptr;

    QString PaketOrdner = QStringLiteral("QZ3\\");
    QString PaketBuchstabe = QStringLiteral("V");
    double DownloadBeginn = 0;
    int PaketAnzahl = 0;
    long long DateiAnzahl = 0;
    int PaketZaehler = 0;
    bool ohneFrage_ = false;
    // The store's file system, opened before the first file is written: one sync at the end stores them all.
    std::unique_ptr<Speichern::Dateisystem> dateisystem_;
    // The download lock of the target folder, held from before the first write to the store's last sync.
    std::unique_ptr<Downloadsperre> sperre_;
    // Unpacks each package fetched while the next ones are fetched; the unpacking step takes its results.
    std::unique_ptr<Hintergrundentpacken> entpacker_;
    // Writes the unpacked files out to the disk while the store is arranged and sorted in; only the checked
    // sync of dateisystem_ counts.
    std::thread vorausSync_;
    std::unique_ptr<Bildtakt> takt_;  // the progress rows and the bar while files pass
    QString quelle_;  // the package source of this download

    int FigurSpalte = 2;
    bool NachRechts = true;
    int DrehBild = 0;
    int WwwBild = 0;
    int Fallweg = 0;
    int WandelZaehler = -10;
    int TitelPunkte = 0;
};
