// Picture control: shows a picture at its own size, or stretched to the control when Stretch is set.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <functional>

class QImageReader;

// Reads only this format, without guessing: a reader that guesses (or is asked for a missing file)
// loads every image plugin of the system first, and with the SVG plugin Qt Svg.
void nurFormat(QImageReader& leser, const char* format);

class Bild : public QWidget {
public:
    explicit Bild(const QString& name, QWidget* parent = nullptr);

    // Without Stretch the control takes the size of its picture, as the windows expect of a picture control.
    void setPicture(const QPixmap& bild);
    // A picture decoded only when the control first paints or is asked for it; it has the given size meanwhile.
    void setPicture(std::function<QPixmap()> quelle, QSize groesse);
    const QPixmap& Picture() const;
    // Windows tell a picture control's state by the picture it shows: true when it shows this very picture
    // (a borrowed copy counts, a picture that only looks the same does not).
    bool zeigt(const QPixmap& bild) const;

    void setStretch(bool an);

    void setTwipsGeometrie(int left, int top, int width, int height);
    int twipsLeft() const;
    int twipsTop() const;
    int twipsWidth() const;
    int twipsHeight() const;

    // Handlers of the owning window; a disabled or hidden control calls none.
    std::function<void()> MouseDown;
    std::function<void()> MouseMove;
    std::function<void()> Click;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void groesseUebernehmen(QSize groesse);

    mutable QPixmap bild_;
    mutable std::function<QPixmap()> quelle_;
    QSize wartendeGroesse_;
    bool stretch_ = false;
    bool gedrueckt_ = false;
};

// What a new picture control starts with; what is left out keeps the control's default.
struct Bildangaben {
    QPixmap bild;           // the picture; without Stretch the control takes its size
    bool stretch = false;   // the picture fills the place below
    QRect twips;            // the place in twips, or
    QRect pixel;            // the place in pixels (used when no twips are given)
    bool hand = false;      // the pointing hand: the control answers clicks
    QString tipp;           // its tool tip
    bool versteckt = false; // hidden: a holder whose picture other controls take
};

// The picture controls the windows build: neuesBild(this, "imgende", {.stretch = true, .twips = {..}}).
Bild* neuesBild(QWidget* eltern, const QString& name, const Bildangaben& angaben = {});
