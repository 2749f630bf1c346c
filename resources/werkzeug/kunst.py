#!/usr/bin/env python3
"""Writes the program's own artwork (SVG), resources/kritzelhafen.qrc and resources/README.md.

Run from anywhere: python3 resources/werkzeug/kunst.py. The output is committed; the build only reads it.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kunst_basis import *  # noqa: E402
import kunst_figuren as F  # noqa: E402
import kunst_zeichen as Z  # noqa: E402

ZIEL = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATEIEN = []  # (relative path, description)


def schreiben(pfad, inhalt, beschreibung):
    voll = os.path.join(ZIEL, pfad)
    os.makedirs(os.path.dirname(voll), exist_ok=True)
    with open(voll, "w", encoding="utf-8") as f:
        f.write(inhalt)
    DATEIEN.append((pfad, beschreibung))


# ---------------------------------------------------------------- picture store
def tuer(offen):
    rahmen = rechteck(2, 2, 45, 63, "#8d5524", r=3)
    if offen:
        innen = (rechteck(7, 7, 35, 57, "#bde0fe") + kreis(33, 17, 5, GELB, OHNE) +
                 pfad("M 7 50 C 18 42, 30 45, 42 52 L 42 64 L 7 64 Z", GRUEN, OHNE) +
                 rechteck(7, 7, 35, 57, "none") +
                 pfad("M 7 7 L 19 12 L 19 59 L 7 64 Z", "#e76f51") +
                 kreis(16, 37, 2.5, GELB, ' stroke-width="1.5"'))
    else:
        innen = (rechteck(7, 7, 35, 57, "#e76f51") +
                 rechteck(12, 12, 25, 18, "#f08a6c", r=3, extra=' stroke-width="2"') +
                 rechteck(12, 35, 25, 24, "#f08a6c", r=3, extra=' stroke-width="2"') +
                 kreis(35, 36, 3.5, GELB, ' stroke-width="1.8"'))
    return svg(49, 66, g(rahmen + innen, sw=2.5))


def hebel(gezogen):
    sockel = (rechteck(12, 134, 102, 52, "#457b9d", r=12) +
              rechteck(50, 128, 26, 16, "#1d3557", r=5) +
              rechteck(22, 146, 24, 30, GELB, r=4, extra=' stroke-width="3"') +
              pfad("M 34 152 L 34 168 M 28 162 L 34 169 L 40 162", extra=' stroke-width="3.5"') +
              "".join(kreis(x, y, 3, GRAU_H, ' stroke-width="2"') for x, y in ((20, 142), (106, 142), (106, 178))))
    if gezogen:
        ende, r = (86, 108), 24
        extra = pfad("M 104 34 C 116 56, 118 80, 110 104", extra=' stroke-width="4" stroke-dasharray="8 8"')
    else:
        ende, r = (80, 32), 20
        extra = ""
    stab = (linie(63, 138, ende[0], ende[1], O, 16) + linie(63, 138, ende[0], ende[1], GRAU_H, 9))
    knauf = (kreis(ende[0], ende[1], r, ROT) +
             ell(ende[0] - r * 0.35, ende[1] - r * 0.4, r * 0.3, r * 0.2, W, rot=-30, extra=OHNE))
    return g(extra + sockel + stab + knauf, sw=4.5)


def roboter(sprechen):
    kopf = g(F.roboterkopf(GRUEN if sprechen else ROT, sprechen), x=0, y=0, s=1.24, sw=3.5)
    rumpf = (rechteck(48, 112, 28, 18, GRAU) +
             rechteck(8, 124, 108, 29, "#8ecae6", r=14) +
             kreis(40, 142, 7, GRUEN if sprechen else ROT) + kreis(62, 142, 7, GELB) + kreis(84, 142, 7, BLAU))
    return svg(124, 156, g(rumpf, sw=4) + kopf)


def vmeter(stand):
    cx, cy, r = 55, 54, 50
    farben = [GRUEN, GRUEN_H, GELB, ORANGE, ROT]
    teile = ""
    for i, farbe in enumerate(farben):
        a1 = math.radians(180 - 36 * i)
        a2 = math.radians(180 - 36 * (i + 1))
        p1 = (cx + r * math.cos(a1), cy - r * math.sin(a1))
        p2 = (cx + r * math.cos(a2), cy - r * math.sin(a2))
        teile += pfad(f"M {cx} {cy} L {p1[0]:.1f} {p1[1]:.1f} A {r} {r} 0 0 1 {p2[0]:.1f} {p2[1]:.1f} Z", farbe,
                      ' stroke-width="2"')
    a = math.radians(180 - 18 - 36 * stand)
    spitze = (cx + 42 * math.cos(a), cy - 42 * math.sin(a))
    inhalt = (teile + pfad(f"M {cx - 22} {cy} A 22 22 0 0 1 {cx + 22} {cy} Z", W, ' stroke-width="2"') +
              pfad(f"M {cx - r} {cy} A {r} {r} 0 0 1 {cx + r} {cy} Z", "none", ' stroke-width="3"') +
              linie(cx, cy, f"{spitze[0]:.1f}", f"{spitze[1]:.1f}", O, 5) +
              kreis(cx, cy - 1, 6, O))
    return svg(110, 58, g(inhalt, sw=2))


def blitz():
    return svg(48, 48, rechteck(0, 0, 48, 48, "#ffe600") +
               stern(24, 24, 19, 7, "#fffbd0", zacken=8) +
               rechteck(1.5, 1.5, 45, 45, "none", extra=f' stroke="{ORANGE}" stroke-width="3"'))


# The six text colours of the story workshop: black, red, blue, olive yellow, magenta, green.
FARBEN = [("schwarz", "#000000"), ("rot", "#ff0000"), ("blau", "#0000ff"), ("olivgelb", "#c0c000"),
          ("magenta", "#ff00ff"), ("grün", "#00c000")]
TROPFEN = ("M 0 -10 C 3.5 -4, 7.5 -1, 7.5 2.5 C 7.5 6.5, 4 9, 0 9 C -4 9, -7.5 6.5, -7.5 2.5 "
           "C -7.5 -1, -3.5 -4, 0 -10 Z")


def farbe(f, gewaehlt):
    w, h = (30, 24) if gewaehlt else (27, 22)
    tropfen = g(pfad(TROPFEN, f) + ell(-3, 3, 1.6, 2.6, W, extra=OHNE), x=w / 2, y=h / 2 + (0.5 if gewaehlt else 0.5),
                s=0.82 if gewaehlt else 1.0, sw=1.5)
    ring = kreis(w / 2, h / 2, 10.3, "none", f' stroke="{O}" stroke-width="2.4"') if gewaehlt else ""
    return svg(w, h, ring + tropfen, hintergrund="#ffffc0")  # the format panel's own colour


def geschichte(tier, mit_text):
    blatt = Z.blatt(3, 3, 90, 113)
    if mit_text:
        bild = g(tier(), x=25, y=12, s=0.46, sw=6)
        zeilen = "".join(pfad(f"M 14 {y} C 30 {y - 3}, 44 {y + 3}, 60 {y} S 76 {y - 2}, {82 if i < 3 else 56} {y}",
                              extra=f' stroke="{BLAU}" stroke-width="3.5"') for i, y in enumerate((70, 80, 90, 100)))
        return svg(97, 120, g(blatt, sw=3) + bild + zeilen)
    return svg(97, 120, g(blatt, sw=3) + g(tier(), x=10, y=22, s=0.76, sw=5))


def buchstabenkarte(i, buchstabe):
    return svg(32, 32, rechteck(1, 1, 30, 30, CREME, r=5, extra=f' stroke="{O}" stroke-width="2"') +
               text(16, 26, buchstabe, 27, BUCHSTABENFARBEN[i % len(BUCHSTABENFARBEN)], rand=O, randbreite=0.9))


def bildkarte(figur):
    return svg(48, 48, rechteck(1, 1, 46, 46, CREME, r=6, extra=f' stroke="{O}" stroke-width="2"') +
               g(figur(), x=5, y=5, s=0.38, sw=5.5))


def tafel(w, h, inhalt):
    return svg(w, h, g(rechteck(2, 2, w - 4, h - 4, HOLZ, r=10) + rechteck(9, 9, w - 18, h - 18, CREME, r=6), sw=3) +
               inhalt)


def anlauttabelle():
    felder = ""
    dinge = dict((b, f) for b, _, f in F.DINGE)
    for k, b in enumerate("ABDEMSTW"):
        x = 14 + (k % 4) * 47
        y = 13 + (k // 4) * 31
        felder += (rechteck(x, y, 43, 28, W, r=4, extra=f' stroke="{O}" stroke-width="2"') +
                   g(dinge[b](), x=x + 1, y=y + 1, s=0.26, sw=6) +
                   text(x + 34, y + 22, b, 18, BUCHSTABENFARBEN[k % len(BUCHSTABENFARBEN)], rand=O, randbreite=0.8))
    return tafel(210, 86, felder)


def lautmaschine():
    schall = pfad("M 56 30 C 62 22, 62 14, 56 6 M 64 34 C 72 22, 72 10, 64 0", extra=' stroke-width="4"')
    ohr = g(Z.ohr(), x=14, y=6, s=0.74, sw=6) + g(schall, x=14, y=20, s=0.74, sw=6)
    kaesten = ""
    for i, lampe in enumerate((GRUEN, GRAU_H, GRAU_H)):
        x = 86 + i * 40
        kaesten += (kreis(x + 17, 24, 7, lampe, ' stroke-width="2"') +
                    rechteck(x, 36, 34, 36, [ROT, ORANGE, BLAU][i], r=5, extra=' stroke-width="2.5"') +
                    kreis(x + 17, 54, 5, W, ' stroke-width="2"'))
    return tafel(210, 86, ohr + g(kaesten, sw=2))


def lesebot(zu):
    stiele = (pfad("M 30 77 C 30 62, 22 52, 22 40", extra=' stroke-width="8"') +
              pfad("M 48 77 C 48 62, 56 52, 56 40", extra=' stroke-width="8"') +
              pfad("M 30 77 C 30 62, 22 52, 22 40", extra=f' stroke="{GRUEN}" stroke-width="4"') +
              pfad("M 48 77 C 48 62, 56 52, 56 40", extra=f' stroke="{GRUEN}" stroke-width="4"'))
    augen = ""
    for x in (21, 57):
        augen += kreis(x, 24, 18, GELB)
        if zu:
            augen += (pfad(f"M {x - 12} 24 Q {x} 34 {x + 12} 24", extra=' stroke-width="3"') +
                      pfad(f"M {x - 6} 30 L {x - 8} 35 M {x} 31 L {x} 37 M {x + 6} 30 L {x + 8} 35",
                           extra=' stroke-width="2"'))
        else:
            augen += kreis(x + 2, 26, 8, O, OHNE) + kreis(x + 5, 22, 3, W, OHNE)
    return svg(78, 77, g(stiele + augen, sw=3))


def titel(breit):
    w = 1000 if breit else 359
    buch = g(Z.lesen(), x=4, y=8, s=0.64, sw=6) + stift(60, 58, 30, 44, 12)
    wellen = "".join(pfad(f"M {x} 70 q 10 -7 20 0 t 20 0", extra=f' stroke="{BLAU_H}" stroke-width="4"')
                     for x in range(14 if not breit else 90, w - 54, 40))
    if breit:
        schrift = (text(104, 54, "Kritzel- und Seitenhafen", 46, ROT, anker="start", rand=O, randbreite=1.8))
        boot = g(pfad("M 10 60 L 90 60 L 76 80 L 24 80 Z", ROT) + rechteck(48, 8, 4, 52, BRAUN) +
                 pfad("M 52 10 L 86 52 L 52 52 Z", W) + pfad("M 48 16 L 20 52 L 48 52 Z", GELB),
                 x=880, y=-6, s=0.85, sw=4)
        inhalt = wellen + buch + schrift + boot + kreis(820, 22, 12, GELB, f' stroke="{ORANGE}" stroke-width="3"')
    else:
        schrift = (text(90, 33, "Kritzel- und", 27, BLAU, anker="start", rand=O, randbreite=1.4) +
                   text(90, 64, "Seitenhafen", 35, ROT, anker="start", rand=O, randbreite=1.6))
        inhalt = wellen + buch + schrift + stern(334, 20, 11, 5, GELB, zacken=5).replace(
            "/>", f' stroke="{O}" stroke-width="2"/>')
    rahmen = rechteck(2, 2, w - 4, 75, CREME, r=16, extra=f' stroke="{O}" stroke-width="3"')
    return svg(w, 79, rahmen + inhalt)


# ---------------------------------------------------------------- backdrop (exact pixel patterns)
def pixelbild(w, h, rechtecke):
    inhalt = "".join(f'<rect x="{x}" y="{y}" width="{rw}" height="{rh}" fill="{f}"/>' for x, y, rw, rh, f in rechtecke)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}" shape-rendering="crispEdges">{inhalt}</svg>\n')


SAND = "#d0d0a0"
POSTEN = "#d09c38"
HINTERGRUND = "#ffffcc"


# ---------------------------------------------------------------- main menu
MASCHINENFARBEN = [ROT, ORANGE, "#f4c430", GRUEN, TUERKIS, BLAU, LILA, ROSA, "#e76f51", "#2a9d8f", "#6a4c93",
                   "#1982c4", "#8ac926"]


def kachel(nummer):
    name, zeichen = Z.UEBUNGEN[nummer]
    farbe = MASCHINENFARBEN[nummer - 1]
    maschine = (rechteck(66, 6, 12, 18, GRAU) +
                rechteck(24, 12, 5, 10, GRAU) + kreis(26.5, 10, 7, GELB) +
                rechteck(14, 86, 16, 10, GRAU, r=3) + rechteck(70, 86, 16, 10, GRAU, r=3) +
                rechteck(5, 20, 90, 70, farbe, r=12) +
                rechteck(13, 27, 74, 52, CREME, r=8) +
                "".join(kreis(x, y, 2, O, OHNE) for x, y in ((9.5, 24.5), (90.5, 24.5), (9.5, 85.5), (90.5, 85.5))) +
                kreis(40, 84.5, 2.6, ROT, ' stroke-width="1.5"') + kreis(50, 84.5, 2.6, GELB, ' stroke-width="1.5"') +
                kreis(60, 84.5, 2.6, GRUEN, ' stroke-width="1.5"'))
    dampf = kreis(84, 8, 5, GRAU_H, OHNE) + kreis(92, 4, 3.5, GRAU_H, OHNE)
    return svg(100, 100, dampf + g(maschine, sw=3) + g(zeichen(), x=26, y=29, s=0.48, sw=6)), name


def namenhebel():
    sockel = (rechteck(10, 104, 70, 32, "#457b9d", r=10) + rechteck(34, 98, 22, 12, "#1d3557", r=4))
    stab = linie(45, 104, 45, 50, O, 13) + linie(45, 104, 45, 50, GRAU_H, 7)
    schild = kreis(45, 38, 36, W)
    marken = ""
    for (x, y, t, f) in ((45, 20, "1a", ROT), (27, 50, "1b", GRUEN), (63, 50, "1c", BLAU)):
        marken += kreis(x, y, 14, f, ' stroke-width="2.5"') + text(x, y + 5.5, t, 15, W, rand=O, randbreite=1)
    return svg(90, 140, g(sockel + stab + schild + marken, sw=3.5))


def lehrkraftknopf():
    return svg(200, 44, rechteck(2, 2, 196, 40, "#ffe8a3", r=14, extra=f' stroke="{O}" stroke-width="3"') +
               g(Z.code(), x=8, y=6, s=0.34, sw=7) +
               text(44, 28, "Lehrkraft-Modus", 16, "#1d3557", anker="start"))


def robo1():
    kopf = g(F.roboterkopf(ROT, False), x=14, y=0, s=0.92, sw=4)
    koerper = (rechteck(50, 84, 24, 12, GRAU) +
               pfad("M 24 116 C 10 110, 6 96, 8 84", extra=' stroke-width="9"') +
               pfad("M 24 116 C 10 110, 6 96, 8 84", extra=f' stroke="{GRAU}" stroke-width="5"') +
               pfad("M 100 116 C 112 122, 116 132, 114 140", extra=' stroke-width="9"') +
               pfad("M 100 116 C 112 122, 116 132, 114 140", extra=f' stroke="{GRAU}" stroke-width="5"') +
               kreis(8, 80, 6, GELB) + kreis(114, 144, 6, GELB) +
               rechteck(22, 94, 80, 60, TUERKIS, r=14) +
               kreis(46, 118, 12, W) + linie(46, 118, 52, 110, O, 3) +
               rechteck(66, 108, 24, 8, ROT, r=3) + rechteck(66, 122, 24, 8, GELB, r=3) +
               kreis(38, 162, 9, GRAU) + kreis(86, 162, 9, GRAU))
    return svg(124, 174, g(koerper, sw=4) + kopf)


HAARE = [("#6d4c41", "M -20 -4 C -22 -26, 22 -26, 20 -4 C 14 -14, -14 -14, -20 -4 Z"),
         ("#f4c430", "M -21 0 C -26 -28, 26 -28, 21 0 L 24 20 L 16 14 C 16 -10, -16 -10, -16 14 L -24 20 Z"),
         ("#2b2d42", "M -20 -2 C -22 -24, 22 -24, 20 -2 L 14 -10 L 8 -4 L 2 -12 L -6 -4 L -12 -12 Z")]
HAUTFARBEN = [HAUT, "#e0ac69", "#8d5524"]
SHIRTS = [ROT, BLAU, GRUEN]


def kind_figur(i, winken=True):
    haar_farbe, haar = HAARE[i]
    shirt = SHIRTS[i]
    haut = HAUTFARBEN[i]
    arme = (pfad("M -18 34 L -34 6", extra=' stroke-width="10"') + pfad("M -18 34 L -34 6", extra=f' stroke="{shirt}" stroke-width="6"') +
            kreis(-35, 3, 6, haut) +
            pfad("M 18 34 L 30 58", extra=' stroke-width="10"') + pfad("M 18 34 L 30 58", extra=f' stroke="{shirt}" stroke-width="6"') +
            kreis(31, 61, 6, haut)) if winken else ""
    return (arme +
            rechteck(-12, 66, 10, 22, "#1d3557", r=3) + rechteck(2, 66, 10, 22, "#1d3557", r=3) +
            pfad("M -18 24 L 18 24 L 20 70 L -20 70 Z", shirt) +
            kreis(0, 0, 20, haut) + pfad(haar, haar_farbe) +
            kreis(-7, 0, 2.6, O, OHNE) + kreis(7, 0, 2.6, O, OHNE) + pfad("M -7 9 Q 0 15 7 9", extra=' stroke-width="2.5"') +
            kreis(-12, 7, 3, ROSA, OHNE) + kreis(12, 7, 3, ROSA, OHNE))


def kinder():
    return svg(220, 120, "".join(g(kind_figur(i), x=40 + 70 * i, y=28, sw=3) for i in range(3)))


def kind():
    return svg(90, 120, g(kind_figur(0), x=50, y=28, sw=3))


def sprachlogo():
    blase = (pfad("M 8 4 L 56 4 C 62 4, 64 8, 64 12 L 64 36 C 64 42, 60 44, 56 44 L 24 44 L 12 54 L 14 44 L 8 44 "
                  "C 4 44, 2 40, 2 36 L 2 12 C 2 8, 4 4, 8 4 Z", W) +
             pfad("M 22 16 L 22 32 M 30 12 L 30 36 M 38 18 L 38 30 M 46 14 L 46 34", extra=f' stroke="{BLAU}" stroke-width="4"'))
    return svg(180, 56, g(blase, sw=2.5) + text(70, 32, "eSpeak NG", 18, "#1d3557", anker="start"))


def startbild():
    wellen = "".join(pfad(f"M {x} 78 q 12 -8 24 0 t 24 0", extra=f' stroke="{W}" stroke-width="3"')
                     for x in range(0, 800, 48))
    boot = g(pfad("M 10 60 L 90 60 L 76 80 L 24 80 Z", ROT) + rechteck(48, 8, 4, 52, BRAUN) +
             pfad("M 52 10 L 86 52 L 52 52 Z", W) + pfad("M 48 16 L 20 52 L 48 52 Z", GELB),
             x=664, y=8, s=0.8, sw=4)
    leuchtturm = g(pfad("M 20 80 L 26 20 L 42 20 L 48 80 Z", W) +
                   pfad("M 22 62 L 46 62 L 47 72 L 21 72 Z", ROT) + pfad("M 24 38 L 44 38 L 45 48 L 23 48 Z", ROT) +
                   rechteck(24, 8, 20, 12, GELB) + pfad("M 22 8 L 34 0 L 46 8 Z", ROT),
                   x=738, y=-2, sw=3)
    buch = g(Z.lesen(), x=20, y=6, s=0.7, sw=6) + stift(82, 62, 30, 48, 13)
    return svg(800, 92, rechteck(0, 0, 800, 92, "#bde0fe") + rechteck(0, 70, 800, 22, BLAU) + wellen +
               kreis(640, 18, 11, GELB, f' stroke="{ORANGE}" stroke-width="3"') +
               buch + boot + leuchtturm +
               text(385, 54, "Kritzel- und Seitenhafen", 38, GELB, rand=O, randbreite=2))


def programmsymbol():
    return svg(64, 64, rechteck(2, 2, 60, 60, GELB_H, r=14, extra=f' stroke="{O}" stroke-width="3"') +
               g(Z.lesen(), x=5, y=10, s=0.54, sw=7) + stift(40, 48, 35, 30, 10))


# ---------------------------------------------------------------- write everything
def main():
    for pfad_ in ("bilder", "temp", "haupt", "einst0", "start"):
        d = os.path.join(ZIEL, pfad_)
        if os.path.isdir(d):
            for n in os.listdir(d):
                if n.endswith(".svg"):
                    os.remove(os.path.join(d, n))

    schreiben("bilder/imgTuer_0.svg", tuer(True), "`imgTür(0)`: the open door, 49 × 66")
    schreiben("bilder/imgTuer_1.svg", tuer(False), "`imgTür(1)`: the closed door, 49 × 66")
    for i, (gez, spiegel) in enumerate(((False, False), (True, False), (False, True), (True, True))):
        inhalt = hebel(gez)
        if spiegel:
            inhalt = f'<g transform="translate(126,0) scale(-1,1)">{inhalt}</g>'
        schreiben(f"bilder/imgHebel_{i}.svg", svg(126, 190, inhalt),
                  f"`imgHebel({i})`: the lever {'pulled' if gez else 'at rest'}{', mirrored' if spiegel else ''}, 126 × 190")
    for i in (0, 1):
        schreiben(f"bilder/roboter_{i}.svg", roboter(i == 1),
                  f"`roboter({i})`: robot head with a {'green (speaking)' if i else 'red'} mouth, 124 × 156")
    for i in range(5):
        schreiben(f"bilder/vMeter_{i}.svg", vmeter(i), f"`vMeter({i})`: tries meter, pointer on mark {i}, 110 × 58")
    schreiben("bilder/Blitz.svg", blitz(), "`Blitz`: yellow square that flashes over a pressed key, 48 × 48")
    for i, (name, f) in enumerate(FARBEN, start=1):
        schreiben(f"bilder/farbe_{i}.svg", farbe(f, False), f"`farbe({i})`: {name} colour drop on the format panel's yellow, 27 × 22")
    for i, (name, f) in enumerate(FARBEN, start=1):
        schreiben(f"bilder/farbegew_{i}.svg", farbe(f, True),
                  f"`farbegew({i})`: {name} colour drop with a dark ring (chosen), 30 × 24")
    for i, (_, tiername, tier) in enumerate(F.TIERE, start=1):
        schreiben(f"bilder/txt1_{i}.svg", geschichte(tier, False), f"`txt1({i})`: empty story sheet, {tiername}, 97 × 120")
    for i, (_, tiername, tier) in enumerate(F.TIERE, start=1):
        schreiben(f"bilder/txt2_{i}.svg", geschichte(tier, True),
                  f"`txt2({i})`: story sheet with text, {tiername}, 97 × 120")
    for i, (b, _, _) in enumerate(F.DINGE, start=1):
        schreiben(f"bilder/Image2_{i}.svg", buchstabenkarte(i, b), f"`Image2({i})`: memory card, letter {b}, 32 × 32")
    for i, (b, wort, figur) in enumerate(F.DINGE, start=25):
        schreiben(f"bilder/Image2_{i}.svg", bildkarte(figur), f"`Image2({i})`: memory card, {wort} ({b}), 48 × 48")
    schreiben("bilder/Image2_49.svg", bildkarte(lambda: F.roboterkopf(ROT, False)),
              "`Image2(49)`: memory card with a robot head, 48 × 48")
    schreiben("bilder/pad.svg", anlauttabelle(), "`pad`: small initial-sound table (letters with pictures), 210 × 86")
    schreiben("bilder/wo.svg", lautmaschine(), "`wo`: small sound-position machine (ear, three lamps and boxes), 210 × 86")
    for i in (0, 1):
        schreiben(f"bilder/lesebot_{i}.svg", lesebot(i == 1),
                  f"`lesebot({i})`: yellow eyes on stalks, {'closed' if i else 'open'}, 78 × 77")
    schreiben("bilder/ImgSeitenhafen_1.svg", titel(False), "`ImgSeitenhafen(1)`: title picture, book, pen and name, 359 × 79")
    schreiben("bilder/ImgSeitenhafen_2.svg", titel(True), "`ImgSeitenhafen(2)`: long title picture with a boat, 1000 × 79")

    schreiben("temp/imgRandlinks.svg", pixelbild(10, 15, [(0, 0, 10, 3, "#000000"), (0, 3, 10, 12, SAND)]),
              "`imgRandlinks` and `imgRandrechts` of `Temp`: 3 black rows over 12 sand rows, 10 × 15")
    schreiben("temp/imgRandunten.svg", pixelbild(10, 10, [(0, 0, 10, 10, SAND)]),
              "`imgRandunten` of `Temp`: sand, 10 × 10")
    spalten = [(0, 2, "#000000"), (2, 16, POSTEN), (18, 2, "#000000"), (20, 66, HINTERGRUND),
               (86, 2, "#000000"), (88, 16, POSTEN), (104, 2, "#000000")]
    schreiben("temp/imgNamenschildQuasi.svg", pixelbild(106, 10, [(x, 0, w, 10, f) for x, w, f in spalten]),
              "`imgNamenschildQuasi` of `Temp`: two posts, 106 × 10")

    for n in range(1, 14):
        inhalt, name = kachel(n)
        schreiben(f"haupt/imgUebung_{n}.svg", inhalt, f"`imgÜbung({n})` of `Haupt`: machine tile ({name}), 100 × 100")
    schreiben("haupt/Namen.svg", namenhebel(), "`Namen` of `Haupt`: lever whose knob shows 1a, 1b, 1c, 90 × 140")
    schreiben("haupt/imgLehrkraft.svg", lehrkraftknopf(), "`imgLehrkraft` of `Haupt`: button \"Lehrkraft-Modus\", 200 × 44")
    schreiben("haupt/robo1.svg", robo1(), "`robo1` of `Haupt`: waving robot, 124 × 174")
    schreiben("haupt/kinder.svg", kinder(), "class page of `Haupt`: three children, 220 × 120")
    schreiben("haupt/kind.svg", kind(), "child page of `Haupt`: one child, 90 × 120")
    schreiben("haupt/sprachlogo.svg", sprachlogo(), "information page of `Haupt`: speech engine label, 180 × 56")

    for taste, tip, zeichen in Z.WERKZEUGLEISTE:
        schreiben(f"einst0/{taste}.svg", svg(32, 32, g(zeichen(), x=0, y=0, s=0.32, sw=7)),
                  f"toolbar button \"{taste}\" of `einst0` ({tip}), 32 × 32")

    schreiben("start/Image1.svg", startbild(), "`Image1` of `frmStart`: start picture, harbour with book, 800 × 92")
    schreiben("kritzelhafen.svg", programmsymbol(), "program icon: open book and pencil, 64 × 64")

    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/">']
    qrc += [f"    <file>{p}</file>" for p, _ in DATEIEN]
    qrc += ["</qresource>", "</RCC>", ""]
    with open(os.path.join(ZIEL, "kritzelhafen.qrc"), "w", encoding="utf-8") as f:
        f.write("\n".join(qrc))

    zeilen = ["# The program's own artwork", "",
              "Every picture here is drawn for Kritzelhafen and written by `werkzeug/kunst.py` "
              "(run `python3 resources/werkzeug/kunst.py` after changing a drawing; the output is committed). "
              "The pictures are compiled into the program through `kritzelhafen.qrc`, under the resource path "
              "`:/` plus the file name below. Text in the pictures uses the font Andika.", "",
              "The build draws every picture once into PNG (`werkzeug/vorzeichnen.cpp`), at its own size and at the "
              "sizes listed in `groessen.txt`, so that no start of the program draws SVG; a window that shows a "
              "picture at a new size adds the size there.", "",
              "Licence of every file: our own work, GPL-3.0-or-later, like the rest of Kritzelhafen.", "",
              "| file | what it shows | licence |", "|---|---|---|"]
    zeilen += [f"| {p} | {b} | GPL-3.0-or-later |" for p, b in DATEIEN]
    zeilen += ["| werkzeug/kunst.py, werkzeug/kunst_*.py | the generator of all pictures above | GPL-3.0-or-later |",
               "| kritzelhafen.qrc | the resource list, written by the generator | GPL-3.0-or-later |",
               "| groessen.txt | the sizes besides their own at which the build draws pictures | GPL-3.0-or-later |",
               "| werkzeug/vorzeichnen.cpp | the build step that draws the pictures into PNG | GPL-3.0-or-later |", ""]
    with open(os.path.join(ZIEL, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(zeilen))
    print(f"{len(DATEIEN)} pictures written")


if __name__ == "__main__":
    main()
