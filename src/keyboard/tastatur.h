// The initial-sound keyboard as the host windows carry it: 42 key pictures from the child's layout, the
// letter labels and the rare-sound panels. What differs between the hosts is a TastaturArt.
#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <set>
#include <vector>

#include "keyboard/tastaturdatei.h"
#include "keyboard/tastentabelle.h"
#include "konto/wert.h"
#include "platform/formular.h"

class Bild;
class QLabel;
class QWidget;

struct TastaturArt {
    Tastentabelle::Anordnung anordnung = Tastentabelle::Anordnung::Schreiben;
    // Geometry in twips, in the parent the keys are made in: the top-left key, key size, pitches.
    int links = 0, oben = 0;
    int tastenTwips = 720;
    int spaltenTwips = 750;
    int reihenTwips = 990;
    std::array<int, 3> einrueckTwips{0, 0, 375};  // row indents
    int beschriftungTwips = 240;                  // height of a letter label above its key

    // Letter labels: the array's name ("LblBst", "Lbl"; "" for none) and the key each index names.
    QString beschriftung;
    std::vector<int> labelTasten;
    QString schriftName = QStringLiteral("QuarzN");

    enum class Giftschrank { Keins, Eins, Zwei };  // Zwei: (0) y x c v and (1) ch; Eins: y x c v, no index
    Giftschrank giftschrank = Giftschrank::Keins;
    QColor giftschrankFarbe = QColor(5, 21, 214);

    int ohneBildTaste = 0;     // the floating table's j: no picture, its label hidden instead
    std::set<int> versteckt;   // key numbers that stay hidden (their pictures are never decoded)

    // The hosts' sets of parameters.
    static TastaturArt schreiben();       // Schreiben, Mail: LblBst, two blue panels, 720 twips
    static TastaturArt durchgliedern();   // one green panel, 750 twips, row 3 ends ch sch
    static TastaturArt anlauttabelle();   // no panel, j without picture, st apart, 750 twips
    static TastaturArt nachspuren(int fenster);  // 1 training (720), 2 test (750, sp st pf au ei eu ch sch hidden)
    static TastaturArt editor();          // 450 twips inside the editor's board, no labels, no panels
};

class Tastatur {
public:
    // Makes the keys, labels and panels as children of eltern; host is the window whose life the keyboard
    // follows (a key press ends quietly once it is unloaded).
    Tastatur(Formular* host, QWidget* eltern, const TastaturArt& art);
    virtual ~Tastatur();
    Tastatur(const Tastatur&) = delete;
    Tastatur& operator=(const Tastatur&) = delete;

    Steuerfeld<Bild*, 0, 48> Taste;            // 42..48 exist in the writing windows only
    std::vector<QLabel*> Beschriftung;         // the label array by index ("LblBst(i)" / "Lbl(i)")
    Steuerfeld<QLabel*, 0, 1> lblGiftschrank;  // Eins: only [0], named "lblGiftschrank"

    // The keyboard state of the window.
    int AktuelleTaste = 0;
    Wert AktuelleVariante;
    std::array<Wert, 56> Tastenvarianten{};

    // The child's layout (AktuelleKlasse, AktuellesKind): records 1..42 into Tastenvarianten and onto the
    // keys, record 43 onto the panels (1 shown, 2 hidden, else as they are). AktuelleTaste ends at 43.
    void AnlauttastaturLaden();
    // The same for a layout read elsewhere (the editor's chosen layout).
    void LayoutZeigen(const Tastaturdatei::Belegung& belegung);
    // The picture of key AktuelleTaste from picture set AktuelleVariante; outside 1..42 nothing.
    void Tastenbelegung();
    // AktuelleTaste of the key whose name or capitalised form is the letter; unchanged for none.
    void MerktasteReinholen(const QString& AktuellerBuchstabe);

    QString bildpfad(int tastennummer) const;  // the file key k shows ("" for none)
    bool giftschrankSichtbar() const;

    // Letter labels in a case form (the writing windows' labels; others set their own captions).
    void beschriftungSetzen(Tastentabelle::Schreibweise weise);

    // A press of Taste(index) for hosts with their own key handler.
    std::function<void(int index)> TasteMouseDown;

    const TastaturArt& art() const { return art_; }
    Formular* host() const { return host_; }
    // The host is still loaded: a handler checks this after every wait.
    bool hostGeladen() const { return host_ && host_->istGeladen(); }

protected:
    QRect tastenRechteck(int tastennummer) const;  // pixels in the parent
    QWidget* eltern_;
    QPointer<Formular> host_;

private:
    void tastenAnlegen();
    void beschriftungAnlegen();
    void giftschrankAnlegen();

    TastaturArt art_;
    std::array<QString, 43> bildpfade_{};
    std::array<QRect, 43> rechtecke_{};
    QHash<int, QString> ordner_;  // picture-set folders as found on disk during a load
};
