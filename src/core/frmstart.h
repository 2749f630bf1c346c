// The start window and the start sequence: screen, single instance, data store, voice, teacher code.
#pragma once

#include <QSize>
#include <functional>

#include "platform/formular.h"
#include "platform/twips.h"

class QLabel;

class frmStart : public Formular {
public:
    frmStart();
    static constexpr QSize Groesse{px(12000), px(4500)};

    void einMalbeiStart();
    static bool DatenablageKomplett();
    static QString ersteFehlendeDatei();  // "" when the store is complete
    static const QStringList& Musterdateien();
    void DatenablagePfadNormieren(const QString& text);
    bool DatenablageSuchen();  // false: the program has been ended
    void StartWeiche();
    bool SpeicherplatzPrüfen();  // false: the program has been ended
    void HauptmenüZeigen();

    // What the checks read of the real world; tests put their own in.
    // Width and height in the program's (logical) pixels; faktor: the device pixels to one of them.
    struct Bildschirm {
        int breitePixel;
        double dpi;
        int hoehePixel = 768;
        double faktor = 1.0;
    };
    static void setBildschirmSonde(std::function<Bildschirm()> sonde);
    // This account in the group kritzelhafen: listed in the group database, and among this process's groups.
    struct Gruppenstand {
        bool eingetragen;
        bool wirksam;
    };
    static void setGruppenSonde(std::function<Gruppenstand()> sonde);
    static void setInstanzSperre(const QString& datei);  // where the single-instance lock lives
    static bool InstanzPrüfen();  // true: no other instance runs (this one now holds the lock)
    static void InstanzFreigeben();
    // Run by a start that finds the store complete, before the menu (set by the download's library: what a
    // download cut off at its very end left there).
    static void setKomplettNachsorge(std::function<void()> nachsorge);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The steps of the start, in their order; false: the program has been ended.
    bool DatenablageAusRegistry();
    bool EingehaengtPrüfen(const QString& ordner);
    bool LehrkraftdateiLesbar();
    bool LehrkraftEinstellungenLaden();
    void SchreibrechtFehlt();  // the store cannot be written: says so and ends
    void fatal(const QString& text, int flags, const QString& titel, bool fensterZuerstSchliessen);

    bool ErsteAktivierung = false;
    QLabel* Image1;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* label1;
};
