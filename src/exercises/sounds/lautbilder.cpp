/*
 * Draws the initial-sound windows' own pictures from SVG text built in code. svgZu maps a picture
 * name to its SVG. One Svgbildsatz renders those SVGs, created on first use inside satz() from a
 * list of ten names and svgZu. Anlautbild asks it for a pixmap, and AnlautbilderVorzeichnen asks
 * it to draw all pictures ahead of use. Because the set is a function-local static, C++ builds it
 * once even when the first call comes from another thread.
 */
#include "exercises/sounds/lautbilder.h"

#include <QPixmap>

#include "platform/bildvorrat.h"

namespace {
// The outline colour shared by every picture.
const char kRand[] = "#2b2d42";

// A round push button seen from the front: raised with a light rim, pressed sunk with a dark one.
QByteArray knopf(const char* farbe, bool gedrueckt) {
    // A pressed cap is drawn at y 10 instead of 4, so it sits 6 units lower. It has no shadow and
    // no highlight. A raised cap gets a shadow at y 12 and a highlight at y 4 + 4 = 8.
    const QByteArray oben = gedrueckt ? "10" : "4";
    const QByteArray schatten = gedrueckt ? "" : "<rect x=\"6\" y=\"12\" width=\"58\" height=\"26\" rx=\"13\" fill=\"#1d1f30\"/>";
    const QByteArray glanz = gedrueckt ? "" : "<rect x=\"14\" y=\"" + QByteArray::number(oben.toInt() + 4) +
                                                 "\" width=\"42\" height=\"6\" rx=\"3\" fill=\"#ffffff\" opacity=\"0.55\"/>";
    // SVG paints in order, so the layers stack as base, shadow, cap and then highlight on top.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"70\" height=\"40\" viewBox=\"0 0 70 40\">"
                      "<rect x=\"2\" y=\"14\" width=\"66\" height=\"24\" rx=\"12\" fill=\"#8d99ae\" stroke=\"") +
           kRand + "\" stroke-width=\"2\"/>" + schatten + "<rect x=\"6\" y=\"" + oben +
           "\" width=\"58\" height=\"26\" rx=\"13\" fill=\"" + farbe + "\" stroke=\"" + kRand + "\" stroke-width=\"2\"/>" + glanz +
           "</svg>";
}

// A yellow speaker body with two sound arcs, all sharing one outline group.
QByteArray lautsprecher() {
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
                      "<g stroke=\"") + kRand + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\">"
                      "<path d=\"M 6 18 L 16 18 L 28 8 L 28 40 L 16 30 L 6 30 Z\" fill=\"#ffd166\"/>"
                      "<path d=\"M 33 17 Q 38 24 33 31\" fill=\"none\"/><path d=\"M 37 12 Q 46 24 37 36\" fill=\"none\"/>"
                      "</g></svg>";
}

// A blue card with an inner light rim and a bold "?" in the middle.
QByteArray kartenruecken() {
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
                      "<rect x=\"1.5\" y=\"1.5\" width=\"45\" height=\"45\" rx=\"6\" fill=\"#457b9d\" stroke=\"") + kRand +
           "\" stroke-width=\"3\"/><rect x=\"7\" y=\"7\" width=\"34\" height=\"34\" rx=\"4\" fill=\"none\" stroke=\"#a8dadc\" "
           "stroke-width=\"2\"/><text x=\"24\" y=\"32\" font-family=\"Andika\" font-size=\"22\" font-weight=\"bold\" "
           "text-anchor=\"middle\" fill=\"#f1faee\">?</text></svg>";
}

// The two players: the bird (yellow, a beak) and the frog (green, big eyes); the pointer form has a ring.
QByteArray spieler(bool vogel, bool zeiger) {
    // The ring is placed after the group. It therefore lies on top and keeps its own stroke width
    // of 4 instead of the group's 2.
    const QByteArray ring = zeiger ? "<circle cx=\"24\" cy=\"24\" r=\"22\" fill=\"none\" stroke=\"#ef476f\" stroke-width=\"4\"/>" : "";
    const QByteArray koerper = vogel
        ? "<circle cx=\"24\" cy=\"26\" r=\"15\" fill=\"#ffd166\"/><path d=\"M 37 24 L 46 27 L 37 30 Z\" fill=\"#f4a261\"/>"
          "<circle cx=\"30\" cy=\"21\" r=\"3\" fill=\"#2b2d42\"/><path d=\"M 12 26 Q 18 34 26 28\" fill=\"none\"/>"
        : "<ellipse cx=\"24\" cy=\"28\" rx=\"18\" ry=\"13\" fill=\"#80b918\"/><circle cx=\"15\" cy=\"15\" r=\"6\" fill=\"#80b918\"/>"
          "<circle cx=\"33\" cy=\"15\" r=\"6\" fill=\"#80b918\"/><circle cx=\"15\" cy=\"15\" r=\"2.5\" fill=\"#2b2d42\"/>"
          "<circle cx=\"33\" cy=\"15\" r=\"2.5\" fill=\"#2b2d42\"/><path d=\"M 14 31 Q 24 38 34 31\" fill=\"none\"/>";
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
                      "<g stroke=\"") + kRand + "\" stroke-width=\"2\" stroke-linejoin=\"round\" stroke-linecap=\"round\">" +
           koerper + "</g>" + ring + "</svg>";
}

// The SVG text of a picture by its name; empty for another name.
QByteArray svgZu(const QString& name) {
    // Only "Knöpfe(1)" is drawn raised; the grey, red and green looks are all pressed caps.
    if (name == QStringLiteral("Knöpfe(0)")) return knopf("#d9d9d9", true);
    if (name == QStringLiteral("Knöpfe(1)")) return knopf("#ffffff", false);
    if (name == QStringLiteral("Knöpfe(2)")) return knopf("#e63946", true);
    if (name == QStringLiteral("Knöpfe(3)")) return knopf("#2a9d8f", true);
    if (name == QLatin1String("speaker")) return lautsprecher();
    if (name == QStringLiteral("Kartenrücken")) return kartenruecken();
    if (name == QLatin1String("Vogel")) return spieler(true, false);
    if (name == QLatin1String("Frosch")) return spieler(false, false);
    if (name == QLatin1String("VogelZeiger")) return spieler(true, true);
    if (name == QLatin1String("FroschZeiger")) return spieler(false, true);
    // Any other name yields empty SVG text.
    return {};
}

// The list names the same ten pictures that svgZu knows.
Svgbildsatz& satz() {
    static Svgbildsatz s(QStringList{QStringLiteral("Knöpfe(0)"), QStringLiteral("Knöpfe(1)"), QStringLiteral("Knöpfe(2)"), QStringLiteral("Knöpfe(3)"),
                           QStringLiteral("speaker"), QStringLiteral("Kartenrücken"), QStringLiteral("Vogel"), QStringLiteral("Frosch"),
                           QStringLiteral("VogelZeiger"), QStringLiteral("FroschZeiger")}, svgZu);
    return s;
}
}  // namespace

QPixmap Anlautbild(const QString& name) { return satz().bild(name); }

void AnlautbilderVorzeichnen() { satz().vorzeichnen(); }
