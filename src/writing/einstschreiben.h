// The teacher pages of the writing exercises: each switches its exercise's read-aloud robot for the
// chosen child; the story workshop's page also previews the child's stories.
#pragma once

#include "platform/formular.h"

class Bild;
class QLabel;
class RichTextBox;

class Lesebotseite : public Formular {
public:
    // The robot switch and its place; the picture of the exercise machine where there is one.
    struct Art {
        const char* name;
        const char* titel;
        int satz;  // record of the child's settings file
        const char* hinweis;
        QSize innen;  // twips
        QRect roboter, schalter, hinweisfeld;
        double hinweisPunkte;
        const char* maschine;  // artwork file, or nullptr
    };
    explicit Lesebotseite(const Art& art);

    virtual void EinstellungenLaden();

    Steuerfeld<Bild*, 0, 1> Kreuz;  // (0) the cross: off, (1) the tick: on
    Bild* Höhrrohr = nullptr;
    Bild* cmdGliedern = nullptr;
    Bild* Image1 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void Form_Load() override;
    void schalterLaden();
    // Pixels of a place given in twips of the page's drawing.
    QRect platz(const QRect& twips) const;

private:
    void Höhrrohr_Click();
    int satz_;
    double quer_;  // horizontal scale: below 1 where the drawing is wider than the page area
};

class einstTexte : public Lesebotseite {
public:
    einstTexte();
    void EinstellungenLaden() override;

    RichTextBox* rtfText = nullptr;
    Steuerfeld<Bild*, 1, 10> imgText;
    Bild* imgTextAuswahl = nullptr;

private:
    void imgText_Click(int index);
    void ringSetzen(int index);
};

class einstLesen : public Lesebotseite {
public:
    einstLesen();
};

class einstMail : public Lesebotseite {
public:
    einstMail();
};
