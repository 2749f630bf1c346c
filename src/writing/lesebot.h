// The read-aloud robot of the writing windows: a picture button that opens and closes its lid and then
// reads the selection of the window's rich text box word by word, selecting each word while it is spoken.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class Bild;
class Formular;
class RichTextBox;
class Wert;

class Lesebot {
public:
    // What differs between the story workshop, the mailbox and the story gallery.
    struct Art {
        double zuPause = 0.2;        // the closed lid is shown this long
        double aufPause = 0.2;       // and the open lid this long before reading
        bool cursorAnsEnde = false;  // the gallery gives up the selection for a cursor after the passage
        std::function<void()> vorLesen;  // the mailbox closes its panels first
    };
    static Art schreiben() { return {0.2, 0.2, false, {}}; }
    static Art mail() { return {0.1, 0.0, false, {}}; }
    static Art lesen() { return {0.1, 0.0, true, {}}; }

    // Creates cmdGliedern at the given place (twips) and the hidden holders LesebotAuf and LesebotZu.
    Lesebot(Formular* fenster, RichTextBox* rtfText, Art art, QRect twips);

    // The teacher's switch record as read at activation: 1 shows the button, anything else hides it.
    void schalter(const Wert& wert);

    void cmdGliedern_MouseDown();
    // The lid animation; false when the window was closed meanwhile.
    bool LesebotAnimieren();

    // One word of the reading: what is spoken (the word with its separator) and what is selected meanwhile
    // (the word without it), in the box's positions.
    struct Wort {
        QString sprechtext;
        int start = 0;
        int laenge = 0;
        bool operator==(const Wort&) const = default;
    };
    // The words of a selection that starts at 'start' in the box.
    static QList<Wort> woerter(const QString& markiert, int start);

    // Longest a word may take beyond its synthesised length before the voice is stopped.
    static constexpr double kZugabe = 2.0;

    Bild* cmdGliedern = nullptr;
    Bild* LesebotAuf = nullptr;
    Bild* LesebotZu = nullptr;

private:
    bool vorlesen();  // false when the voice never finished and was stopped

    Formular* fenster_;
    RichTextBox* rtfText_;
    Art art_;
};
