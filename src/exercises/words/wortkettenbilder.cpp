/*
 * Draws the word chain's own pictures from SVG text built in code: a small lever, three kinds of
 * large lever, an eye and an info robot, each in two states. svgZu maps a picture name to its SVG
 * text. satz() hands the list of names and svgZu to one shared Svgbildsatz, through which
 * Wortkettenbild fetches a picture and WortkettenbilderVorzeichnen draws them all ahead of use.
 */
#include "exercises/words/wortkettenbilder.h"

#include <QPixmap>

#include "platform/bildvorrat.h"

namespace {
// The outline colour of both lever builders; auge and infobot write the same value inline.
const char kRand[] = "#2b2d42";

// A small lever lying on its side, for the letters: rest points up, pulled points down.
QByteArray bstHebel(bool gezogen) {
    // The two states differ only in where the arm ends. At rest it ends at (56, 9), above the
    // base's middle height of 24; pulled, it ends at (56, 40), below it. The knob sits 2 px
    // further right at the same height.
    const char* ende = gezogen ? "x2=\"56\" y2=\"40\"" : "x2=\"56\" y2=\"9\"";
    const char* knopf = gezogen ? "cx=\"58\" cy=\"40\"" : "cx=\"58\" cy=\"9\"";
    // The arm is drawn twice along the same line: first 8 wide in the outline colour, then 4 wide
    // in a light colour, which leaves a light bar with a dark edge. The base comes next and covers
    // the arm's root, and the knob comes last, on top.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"70\" height=\"48\" viewBox=\"0 0 70 48\">"
                      "<g stroke=\"") + kRand + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\">"
                      "<line x1=\"16\" y1=\"24\" " + ende + " stroke-width=\"8\"/>"
                      "<line x1=\"16\" y1=\"24\" " + ende + " stroke=\"#dfe3ee\" stroke-width=\"4\"/>"
                      "<rect x=\"2\" y=\"12\" width=\"22\" height=\"24\" rx=\"5\" fill=\"#457b9d\"/>"
                      "<circle " + knopf + " r=\"8\" fill=\"#ef476f\"/></g></svg>";
}

// An upright lever with a sign on its base: "links", "rechts" or "zurueck".
QByteArray grosserHebel(bool gezogen, const QByteArray& zeichen, const char* knopfFarbe) {
    QByteArray pfeil;
    // "links" gets a triangle pointing left (tip at x 16), and "rechts" gets its mirror image (tip
    // at x 44). Any other sign, "zurueck" included, gets a curved arrow made of an arc and a
    // triangular head.
    if (zeichen == "links") pfeil = "<path d=\"M 16 75 L 34 65 L 34 85 Z\" fill=\"#ffffff\"/>";
    else if (zeichen == "rechts") pfeil = "<path d=\"M 44 75 L 26 65 L 26 85 Z\" fill=\"#ffffff\"/>";
    else pfeil = "<path d=\"M 40 82 A 10 9 0 1 0 21 73\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\"/>"
                 "<path d=\"M 14 70 L 23 79 L 27 67 Z\" fill=\"#ffffff\" stroke=\"#ffffff\" stroke-width=\"1\"/>";
    // At rest the arm leans slightly right, up to (38, 16). Pulled, it swings down to (52, 52),
    // just above the base at y 58.
    const char* ende = gezogen ? "x2=\"52\" y2=\"52\"" : "x2=\"38\" y2=\"16\"";
    const char* knopf = gezogen ? "cx=\"52\" cy=\"50\"" : "cx=\"38\" cy=\"14\"";
    // The same layering as the small lever: a wide dark line, a narrow light line, the base with
    // its sign, and then the knob in the colour the caller gives.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"90\" viewBox=\"0 0 60 90\">"
                      "<g stroke=\"") + kRand + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\">"
                      "<line x1=\"30\" y1=\"62\" " + ende + " stroke-width=\"9\"/>"
                      "<line x1=\"30\" y1=\"62\" " + ende + " stroke=\"#dfe3ee\" stroke-width=\"5\"/>"
                      "<rect x=\"4\" y=\"58\" width=\"52\" height=\"30\" rx=\"7\" fill=\"#457b9d\"/>" + pfeil +
                      "<circle " + knopf + " r=\"11\" fill=\"" + knopfFarbe + "\"/></g></svg>";
}

// Open: an almond outline with an iris, a pupil and a highlight dot. Closed: a filled upper lid,
// the lower curve, and three lashes hanging below it.
QByteArray auge(bool offen) {
    QByteArray s("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"56\" viewBox=\"0 0 90 56\">");
    if (offen)
        s += "<path d=\"M 4 28 Q 45 -10 86 28 Q 45 66 4 28 Z\" fill=\"#ffffff\" stroke=\"#2b2d42\" stroke-width=\"3\"/>"
             "<circle cx=\"45\" cy=\"28\" r=\"14\" fill=\"#3a86ff\" stroke=\"#2b2d42\" stroke-width=\"2\"/>"
             "<circle cx=\"45\" cy=\"28\" r=\"6\" fill=\"#111111\"/><circle cx=\"40\" cy=\"23\" r=\"3\" fill=\"#ffffff\"/>";
    else
        s += "<path d=\"M 4 28 Q 45 -10 86 28\" fill=\"#f4d6b8\" stroke=\"#2b2d42\" stroke-width=\"3\"/>"
             "<path d=\"M 4 28 Q 45 50 86 28\" fill=\"none\" stroke=\"#2b2d42\" stroke-width=\"3\"/>"
             "<g stroke=\"#2b2d42\" stroke-width=\"3\" stroke-linecap=\"round\"><line x1=\"25\" y1=\"36\" x2=\"20\" y2=\"46\"/>"
             "<line x1=\"45\" y1=\"39\" x2=\"45\" y2=\"50\"/><line x1=\"65\" y1=\"36\" x2=\"70\" y2=\"46\"/></g>";
    return s + "</svg>";
}

QByteArray infobot(bool offen) {
    // The antenna, head and body are common to both states; only the eyes that are added after
    // this differ.
    QByteArray s("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"75\" viewBox=\"0 0 60 75\">"
                 "<g stroke=\"#2b2d42\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\">"
                 "<line x1=\"30\" y1=\"16\" x2=\"30\" y2=\"6\"/><circle cx=\"30\" cy=\"6\" r=\"4\" fill=\"#ffd23f\"/>"
                 "<rect x=\"8\" y=\"16\" width=\"44\" height=\"32\" rx=\"8\" fill=\"#8ecae6\"/>"
                 "<rect x=\"12\" y=\"50\" width=\"36\" height=\"23\" rx=\"5\" fill=\"#219ebc\"/>"
                 "<circle cx=\"30\" cy=\"55\" r=\"2.5\" fill=\"#ffffff\" stroke=\"none\"/>"
                 "<rect x=\"28\" y=\"59\" width=\"4\" height=\"10\" fill=\"#ffffff\" stroke=\"none\"/>");
    // Open eyes are white circles with dark pupils, and closed eyes are short lines. The mouth
    // curve and the closing tags follow in either case.
    if (offen)
        s += "<circle cx=\"21\" cy=\"30\" r=\"5\" fill=\"#ffffff\"/><circle cx=\"39\" cy=\"30\" r=\"5\" fill=\"#ffffff\"/>"
             "<circle cx=\"21\" cy=\"30\" r=\"2\" fill=\"#111111\" stroke=\"none\"/><circle cx=\"39\" cy=\"30\" r=\"2\" fill=\"#111111\" stroke=\"none\"/>";
    else
        s += "<line x1=\"16\" y1=\"31\" x2=\"26\" y2=\"31\"/><line x1=\"34\" y1=\"31\" x2=\"44\" y2=\"31\"/>";
    return s + "<path d=\"M 22 40 Q 30 45 38 40\" fill=\"none\"/></g></svg>";
}

// Each name here must match one in satz()'s list. A name without a branch yields an empty array.
QByteArray svgZu(const QString& name) {
    if (name == QStringLiteral("BstHebelAktiv")) return bstHebel(true);
    if (name == QStringLiteral("BstHebelRuhe")) return bstHebel(false);
    if (name == QStringLiteral("TranspHebelLiAktiv")) return grosserHebel(true, "links", "#ffd23f");
    if (name == QStringLiteral("TranspHebelLiRuhe")) return grosserHebel(false, "links", "#ffd23f");
    if (name == QStringLiteral("TranspHebelReAktiv")) return grosserHebel(true, "rechts", "#ffd23f");
    if (name == QStringLiteral("TranspHebelReRuhe")) return grosserHebel(false, "rechts", "#ffd23f");
    if (name == QStringLiteral("RückHebelAktiv")) return grosserHebel(true, "zurueck", "#06d6a0");
    if (name == QStringLiteral("RückHebelRuhe")) return grosserHebel(false, "zurueck", "#06d6a0");
    if (name == QStringLiteral("augeAuf")) return auge(true);
    if (name == QStringLiteral("augeZu")) return auge(false);
    if (name == QStringLiteral("infobotAuf")) return infobot(true);
    if (name == QStringLiteral("infobotZu")) return infobot(false);
    return {};
}

// A function-local static, built on first use and then shared by both public functions, so the
// list of names and svgZu are handed over only once.
Svgbildsatz& satz() {
    static Svgbildsatz s(QStringList{QStringLiteral("BstHebelAktiv"), QStringLiteral("BstHebelRuhe"),
                           QStringLiteral("TranspHebelLiAktiv"), QStringLiteral("TranspHebelLiRuhe"),
                           QStringLiteral("TranspHebelReAktiv"), QStringLiteral("TranspHebelReRuhe"),
                           QStringLiteral("RückHebelAktiv"), QStringLiteral("RückHebelRuhe"),
                           QStringLiteral("augeAuf"), QStringLiteral("augeZu"), QStringLiteral("infobotAuf"),
                           QStringLiteral("infobotZu")}, svgZu);
    return s;
}
}  // namespace

QPixmap Wortkettenbild(const QString& name) { return satz().bild(name); }

void WortkettenbilderVorzeichnen() { satz().vorzeichnen(); }
