// What every settings page of the teacher window uses: its size, its place beside the accounts page and
// the way into the teacher window's page area. Knows no page and no window class, so a page anywhere in
// the program includes only this.
#pragma once

class Formular;
class QString;

// Sizes in twips. The accounts page's outer width; the client size of a settings page that fills the
// page area beside it (the child window's frame comes on top).
constexpr int KontenBreite = 4200;
constexpr int SeitenBreite = 7740;
constexpr int SeitenHoehe = 7950;

// The frame that holds the pages as child windows: the teacher window.
class Seitenrahmen {
public:
    // Makes a page a child window of the page area (fixed single border, no minimise or maximise).
    virtual void aufnehmen(Formular* seite) = 0;
    // Loads a page by its name into the page area and shows it; an open page comes to the front.
    virtual Formular* seiteZeigen(const QString& name) = 0;

protected:
    ~Seitenrahmen() = default;
};

// The loaded teacher window as the frame of the pages, or nullptr.
Seitenrahmen* LehrerRahmen();

// einstKonten.Width: of the loaded accounts page, else its laid-out width.
int einstKontenBreite();

// What every settings page does when it loads: it becomes a child window of the teacher window's page
// area (when the teacher window is loaded) and stands at Left = einstKonten.Width - 50 twips, Top = 0.
void SeiteNebenKontenPlatzieren(Formular* seite);

// Shows a page by its name: in the teacher window when it is loaded, else as a window of its own.
Formular* LehrerSeiteZeigen(const QString& name);
