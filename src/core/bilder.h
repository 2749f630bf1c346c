// The picture store: a window that is never shown and holds the pictures that many windows borrow.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QStringList>

#include "platform/formular.h"

class Bild;

class bilder : public Formular {
public:
    // The store, created and loaded the first time a window asks; it stays for the rest of the run.
    static bilder& instanz();

    // A picture by its given name, "imgTür(0)", "Image2(25)", "Blitz"; a null picture for an unknown name.
    // Borrowing copies a reference: the copy shows the same picture (Bild::zeigt() knows it again).
    static QPixmap bild(const QString& name);
    static QPixmap bild(const QString& name, int index);
    // Every picture's name, in the store's order.
    static QStringList namen();

    Steuerfeld<Bild*, 0, 1> imgTür;            // (0) open, (1) closed
    Steuerfeld<Bild*, 0, 3> imgHebel;          // (0) at rest, (1) pulled; (2), (3) the same mirrored
    Steuerfeld<Bild*, 0, 1> roboter;           // (0) red mouth, (1) green mouth
    Steuerfeld<Bild*, 0, 4> vMeter;            // pointer on mark 0 to 4
    Bild* Blitz = nullptr;
    Steuerfeld<Bild*, 1, 6> farbe;             // black, red, blue, olive yellow, magenta, green
    Steuerfeld<Bild*, 1, 6> farbegew;          // the same, chosen
    Steuerfeld<Bild*, 1, 10> txt1;             // story sheets without text
    Steuerfeld<Bild*, 1, 10> txt2;             // story sheets with text
    Steuerfeld<Bild*, 1, 49> Image2;           // memory cards: 1-24 letters, 25-48 pictures, 49 robot
    Bild* pad = nullptr;
    Bild* wo = nullptr;
    Steuerfeld<Bild*, 0, 1> lesebot;           // (0) open eyes, (1) closed eyes
    Steuerfeld<Bild*, 1, 2> ImgSeitenhafen;    // (1) title picture, (2) long title picture

protected:
    void Form_Load() override;

private:
    bilder();
    Bild* steuer(const QString& name, int index) const;
};

// Program artwork that is not in the store (menu tiles, teacher toolbar, start picture), by its resource
// file name below ":/", e.g. "haupt/imgUebung_3.svg", at the given size (its own size when empty).
// The same name and size give the same picture again. The build draws the artwork into PNG at its own
// size and at the sizes of resources/groessen.txt; another size is drawn from the SVG now.
QPixmap Kunstbild(const QString& datei, QSize groesse = QSize());
// The size Kunstbild would give, read without decoding the picture; empty for an unknown name.
QSize KunstbildGroesse(const QString& datei, QSize groesse = QSize());
// Puts the artwork on a picture control, decoded when the control first paints or is asked for it.
void KunstbildSetzen(Bild* steuer, const QString& datei, QSize groesse = QSize());
// How many pictures were drawn from SVG while the program ran (none, while groessen.txt is complete).
int KunstbilderGezeichnet();
// Starts decoding these pictures (file, size as Kunstbild is asked) on a thread of its own; once.
// `zuerst` runs on that thread before them.
void KunstbilderVorladen(const QList<QPair<QString, QSize>>& liste, std::function<void()> zuerst = {});

// One piece of artwork at the size a window shows it.
struct Kunst {
    const char* datei;  // below ":/"
    QSize groesse;      // empty: its own size
};
inline QPixmap Kunstbild(const Kunst& k) { return Kunstbild(QString::fromUtf8(k.datei), k.groesse); }
inline void KunstbildSetzen(Bild* steuer, const Kunst& k) { KunstbildSetzen(steuer, QString::fromUtf8(k.datei), k.groesse); }

// The artwork the start window, the menu and the backdrop show first. Decoded ahead while the program
// starts, and found again only by the same name and size: the windows ask for it by these names.
namespace Startbild {
inline constexpr Kunst Titel{"start/Image1.svg", QSize(800, 92)};
inline constexpr Kunst Lehrkraft{"haupt/imgLehrkraft.svg", QSize(300, 96)};
inline constexpr Kunst Roboter{"haupt/robo1.svg", QSize(180, 240)};
inline constexpr Kunst Kinder{"haupt/kinder.svg", QSize(360, 360)};
inline constexpr Kunst RandLinks{"temp/imgRandlinks.svg", QSize()};
inline constexpr Kunst RandUnten{"temp/imgRandunten.svg", QSize()};
inline constexpr Kunst Namenschild{"temp/imgNamenschildQuasi.svg", QSize()};
}  // namespace Startbild
// Decodes those, and the store's pictures the start window and the menu borrow first, ahead.
void StartbilderVorladen();
// Decodes the pictures that the exercise windows show first (the story sheets, the store's lever, meter,
// door and colours, and the artwork named below) on a thread of their own, while the menu shows its
// tiles; once. Not counted among the start's pictures below.
void SpeicherbilderNachladen();
// A window's library names the artwork (file below ":/", size as asked for) its window shows as it opens;
// at start-up, before the menu shows its tiles.
void KunstbilderVormerken(const QList<QPair<QString, QSize>>& liste);
// Pictures decoded ahead that nobody has taken yet, and pictures asked for where only another size of
// the same file was decoded ahead (that work was wasted), as "file@WxH". Both stay empty on a sound start.
QStringList KunstbilderUngenommen();
QStringList KunstbilderVerfehlt();
