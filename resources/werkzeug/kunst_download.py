#!/usr/bin/env python3
"""Writes the artwork of the download window's scene into resources/download/ with its own resource list.

Run from anywhere: python3 resources/werkzeug/kunst_download.py (the output is committed). Every tile is
48 x 48: the top row is a walkway (sky over a steel floor), the bottom row a brick wall with the computer.
"""
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kunst_basis import *  # noqa: E402

ZIEL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "download")
DATEIEN = []

HIMMEL = "#e6f3ff"
STAHL = "#8d99ae"
STAHL_H = "#c9d1de"
ZIEGEL = "#c0583a"
FUGE = "#e3d5c5"
KARTON = "#d4a373"
KARTON_D = "#a9753f"
HOSE = "#1d3557"
SHIRT = BLAU
MUETZE = ROT


def schreiben(name, inhalt, beschreibung):
    os.makedirs(ZIEL, exist_ok=True)
    with open(os.path.join(ZIEL, name), "w", encoding="utf-8") as f:
        f.write(inhalt)
    DATEIEN.append((name, beschreibung))


def kachel(inhalt=""):
    return svg(48, 48, boden() + inhalt)


def boden():
    """Sky over the walkway's steel floor; tiles side by side join into one walkway."""
    return (rechteck(0, 0, 48, 48, HIMMEL) + rechteck(0, 38, 48, 10, STAHL) + rechteck(0, 38, 48, 3, STAHL_H) +
            rechteck(0, 47, 48, 1, O) + kreis(6, 44, 1.4, O) + kreis(42, 44, 1.4, O))


def mauer_inhalt():
    teile = rechteck(0, 0, 48, 48, FUGE)
    for reihe in range(4):
        y = reihe * 12 + 1
        versatz = 0 if reihe % 2 == 0 else -12
        for k in range(3):
            x = versatz + k * 24 + 1
            teile += rechteck(x, y, 22, 10, ZIEGEL, r=1.5, extra=' stroke="#8c3b26" stroke-width="1"')
    return teile


def mauer():
    return svg(48, 48, mauer_inhalt())


def computer():
    geraet = (rechteck(16, 0, 16, 6, "#3d405b", extra=f' stroke="{O}" stroke-width="1.5"') +
              rechteck(5, 5, 38, 30, "#ece8dc", r=3, extra=f' stroke="{O}" stroke-width="2"') +
              rechteck(9, 9, 30, 20, "#1d6fe0", r=1.5, extra=f' stroke="{O}" stroke-width="1"') +
              pfad("M 24 12 L 24 22 M 19 18 L 24 23 L 29 18", extra=f' stroke="{W}" stroke-width="2.5" '
                   'stroke-linecap="round" stroke-linejoin="round"') +
              rechteck(18, 24, 12, 2, GRUEN_H) +
              kreis(38, 32, 1.2, GRUEN, OHNE) +
              rechteck(20, 35, 8, 5, "#c9c4b5", extra=f' stroke="{O}" stroke-width="1.5"') +
              rechteck(10, 40, 28, 6, "#ece8dc", r=2, extra=f' stroke="{O}" stroke-width="1.5"') +
              "".join(rechteck(13 + 4 * i, 42, 2.5, 2, GRAU) for i in range(6)))
    return svg(48, 48, mauer_inhalt() + geraet)


def figur_seite(schritt=True):
    """The figure walking, seen from the side, facing right; it stands on the floor (y 38)."""
    beine = (linie(22, 29, 17 if schritt else 21, 37, HOSE, 4.5) + linie(26, 29, 31 if schritt else 27, 37, HOSE, 4.5) +
             ell(17 if schritt else 21, 37.5, 3.5, 1.8, O, extra=OHNE) +
             ell(33 if schritt else 29, 37.5, 3.5, 1.8, O, extra=OHNE))
    koerper = rechteck(17, 17, 13, 13, SHIRT, r=4, extra=f' stroke="{O}" stroke-width="1.5"')
    arme = linie(27, 21, 43, 24, SHIRT, 4) + kreis(44.5, 24, 2.4, HAUT, f' stroke="{O}" stroke-width="1"')
    kopf = (kreis(24, 11, 7, HAUT, f' stroke="{O}" stroke-width="1.5"') +
            pfad("M 17 10 C 17 2, 31 2, 31 9 L 35 9 L 35 11 L 17 11 Z", MUETZE, f' stroke="{O}" stroke-width="1.2"') +
            kreis(28, 12, 1.2, O, OHNE) + pfad("M 27 16 Q 29 16.5 30 15", extra=f' stroke="{O}" stroke-width="1"') +
            kreis(26, 14, 1.4, ROSA, OHNE))
    return beine + koerper + arme + kopf


def figur(richtung):
    if richtung == "rechts":
        return svg(48, 48, figur_seite())
    if richtung == "links":
        return svg(48, 48, f'<g transform="translate(48,0) scale(-1,1)">{figur_seite()}</g>')
    # falling: seen from the front, arms up, mouth open
    inhalt = (linie(17, 19, 9, 5, SHIRT, 4) + linie(31, 19, 39, 5, SHIRT, 4) +
              kreis(8, 4, 2.4, HAUT, f' stroke="{O}" stroke-width="1"') + kreis(40, 4, 2.4, HAUT, f' stroke="{O}" stroke-width="1"') +
              linie(21, 30, 19, 40, HOSE, 4.5) + linie(27, 30, 29, 40, HOSE, 4.5) +
              ell(18, 41, 3, 1.8, O, extra=OHNE) + ell(30, 41, 3, 1.8, O, extra=OHNE) +
              rechteck(16, 17, 16, 14, SHIRT, r=4, extra=f' stroke="{O}" stroke-width="1.5"') +
              kreis(24, 11, 7, HAUT, f' stroke="{O}" stroke-width="1.5"') +
              pfad("M 17 10 C 17 2, 31 2, 31 10 Z", MUETZE, f' stroke="{O}" stroke-width="1.2"') +
              kreis(21.5, 11.5, 1.1, O, OHNE) + kreis(26.5, 11.5, 1.1, O, OHNE) + ell(24, 15.5, 1.6, 2, O, extra=OHNE))
    return svg(48, 48, inhalt)


def kiste_daten():
    """The data box the figure pushes ahead, standing on the floor at the tile's left edge."""
    return svg(48, 48, g(rechteck(2, 16, 30, 22, KARTON, r=1.5) + pfad("M 2 16 L 6 11 L 36 11 L 32 16 Z", "#e9c46a") +
                         pfad("M 32 16 L 36 11 L 36 33 L 32 38 Z", KARTON_D) +
                         rechteck(7, 21, 20, 12, W, r=1.5, extra=' stroke-width="1"'), sw=1.5) +
               text(17, 31, "01", 10, BLAU, familie=SCHRIFT))


def kiste():
    return svg(48, 48, g(rechteck(6, 16, 30, 22, KARTON, r=1.5) + pfad("M 6 16 L 10 11 L 40 11 L 36 16 Z", "#e9c46a") +
                         pfad("M 36 16 L 40 11 L 40 33 L 36 38 Z", KARTON_D) + linie(21, 16, 21, 38, "#8c5a2b", 3), sw=1.5))


def fahne():
    return svg(48, 48, g(linie(12, 4, 12, 38, GRAU, 3) + pfad("M 13 5 C 22 1, 30 9, 40 5 L 40 21 C 30 25, 22 17, 13 21 Z", ROT) +
                         ell(12, 38, 6, 2, GRAU), sw=1.5))


def dinge():
    """Six things that may lie at the start of the walkway, each on the floor."""
    buch = g(rechteck(11, 24, 26, 13, ROT, r=1.5) + rechteck(13, 26, 22, 3, W, extra=OHNE) +
             linie(11, 33, 37, 33), sw=1.5)
    ball = g(kreis(24, 28, 9.5, GELB) + pfad("M 15 26 Q 24 32 33 26", extra=f' stroke="{ROT}" stroke-width="2.5"') +
             pfad("M 22 19 Q 18 28 22 37", extra=f' stroke="{BLAU}" stroke-width="2.5"'), sw=1.5)
    apfel = g(pfad("M 24 22 C 14 16, 10 30, 16 35 C 19 38, 22 37, 24 36 C 26 37, 29 38, 32 35 C 38 30, 34 16, 24 22 Z", ROT) +
              linie(24, 22, 26, 16, BRAUN, 2) + pfad("M 26 18 C 30 14, 34 16, 33 18 C 30 20, 28 19, 26 18 Z", GRUEN), sw=1.5)
    stern_ = g(stern(24, 27, 11, 5, GELB), sw=1.5)
    stift_ = stift(43, 33, -90, 20, 7)
    brief = g(rechteck(11, 22, 26, 16, W, r=1) + pfad("M 11 22 L 24 31 L 37 22", extra='') +
              rechteck(30, 24, 5, 5, ROT, extra=OHNE), sw=1.5)
    return [("book", buch), ("ball", ball), ("apple", apfel), ("star", stern_), ("pencil", g(stift_, sw=1.2)),
            ("letter", brief)]


def globus(cx=24, cy=24, r=11):
    return (kreis(cx, cy, r, "#48cae4") +
            pfad(f"M {cx - 7} {cy - 7} C {cx - 2} {cy - 9}, {cx + 1} {cy - 4}, {cx - 3} {cy - 1} "
                 f"C {cx - 6} {cy + 1}, {cx - 9} {cy - 2}, {cx - 7} {cy - 7} Z", GRUEN, ' stroke-width="1"') +
            pfad(f"M {cx + 2} {cy + 2} C {cx + 7} {cy}, {cx + 10} {cy + 4}, {cx + 6} {cy + 8} "
                 f"C {cx + 3} {cy + 10}, {cx} {cy + 6}, {cx + 2} {cy + 2} Z", GRUEN, ' stroke-width="1"') +
            ell(cx, cy, r * 0.45, r, "none", extra=' stroke-width="0.8"') + linie(cx - r, cy, cx + r, cy).replace(
                "/>", ' stroke-width="0.8"/>') + kreis(cx, cy, r, "none"))


def www(i):
    """The web picture: a globe sending, with one, two or three arcs."""
    boegen = ""
    for k in range(i):
        r = 5 + 4 * k
        a1, a2 = math.radians(-80), math.radians(-10)
        x1, y1 = 30 + r * math.cos(a1), 14 + r * math.sin(a1)
        x2, y2 = 30 + r * math.cos(a2), 14 + r * math.sin(a2)
        boegen += pfad(f"M {x1:.1f} {y1:.1f} A {r} {r} 0 0 1 {x2:.1f} {y2:.1f}", extra=f' stroke="{ORANGE}" stroke-width="2.2"'
                       ' stroke-linecap="round"')
    return kachel(g(globus(20, 25, 11), sw=1.5) + boegen + text(16, 10, "www", 9, BLAU, familie=SCHRIFT))


def wandel(i):
    """The web picture changing: a file drops out of the globe, frame by frame, and lands as a box."""
    y = 10 + 5 * (i - 1)
    blatt = g(pfad(f"M 30 {y} L 38 {y} L 41 {y + 3} L 41 {y + 12} L 30 {y + 12} Z", W) +
              linie(32, y + 6, 39, y + 6).replace("/>", ' stroke-width="1"/>') +
              linie(32, y + 9, 39, y + 9).replace("/>", ' stroke-width="1"/>'), sw=1.2)
    pfeil = pfad(f"M 35.5 {y - 6} L 35.5 {y - 1} M 33 {y - 3} L 35.5 {y - 0.5} L 38 {y - 3}",
                 extra=f' stroke="{GRUEN}" stroke-width="2"') if i < 5 else ""
    return kachel(g(globus(17, 22, 10), sw=1.5) + pfeil + blatt)


def dreh(i):
    """The rotating picture: a windmill on a post, turned by 45° per frame."""
    winkel = (i - 1) * 45
    fluegel = "".join(f'<path d="M 0 0 C 3 -5, 4 -12, 0 -16 C -4 -12, -3 -5, 0 0 Z" fill="{f}" transform="rotate({winkel + 90 * k})"/>'
                      for k, f in enumerate((ROT, GELB, GRUEN, BLAU)))
    rad = f'<g transform="translate(24,18)" stroke="{O}" stroke-width="1.3" stroke-linejoin="round">{fluegel}' \
          f'<circle cx="0" cy="0" r="2.5" fill="{W}"/></g>'
    return kachel(g(rechteck(22.5, 18, 3, 20, GRAU), sw=1.2) + rad)


def wolke():
    """Picture1: the package source, a cloud with a download arrow, 61 x 40."""
    form = pfad("M 14 33 C 5 33, 3 22, 11 20 C 10 11, 21 7, 27 13 C 31 4, 46 5, 47 16 C 56 15, 59 28, 51 33 Z", W,
                ' stroke-width="2"')
    pfeil = pfad("M 30 15 L 30 29 M 24 23 L 30 30 L 36 23", extra=f' stroke="{GRUEN}" stroke-width="3.5"')
    return svg(61, 40, g(form, sw=2) + pfeil)


def ordner(mit_pfeil):
    """Picture2 (plain) and Picture3 (with the arrow): the data store folder, 32 x 32."""
    mappe = g(pfad("M 3 9 L 12 9 L 15 12 L 29 12 L 29 27 L 3 27 Z", "#f4c430") +
              pfad("M 3 14 L 29 14 L 29 27 L 3 27 Z", "#ffd966"), sw=1.5)
    pfeil = pfad("M 16 2 L 16 11 M 12 7.5 L 16 11.5 L 20 7.5", extra=f' stroke="{GRUEN}" stroke-width="2.5"') \
        if mit_pfeil else ""
    return svg(32, 32, mappe + pfeil)


def main():
    if os.path.isdir(ZIEL):
        for n in os.listdir(ZIEL):
            if n.endswith(".svg"):
                os.remove(os.path.join(ZIEL, n))
    schreiben("imgPlatte.svg", kachel(), "`imgPlatte`: the walkway, sky over a steel floor, 48 × 48")
    schreiben("imgMauer.svg", mauer(), "`imgMauer`: brick wall, 48 × 48")
    schreiben("imgPC.svg", computer(), "`imgPC`: the computer in the wall, with a slot on top, 48 × 48")
    schreiben("imgPuRechts.svg", figur("rechts"), "`imgPuRechts`: the figure walking right, 48 × 48")
    schreiben("imgPuLinks.svg", figur("links"), "`imgPuLinks`: the figure walking left, 48 × 48")
    schreiben("imgPuRunter.svg", figur("runter"), "`imgPuRunter`: the figure falling, arms up, 48 × 48")
    schreiben("imgKisteDaten.svg", kiste_daten(), "`imgKisteDaten`: the data box the figure carries, 48 × 48")
    for i, (was, inhalt) in enumerate(dinge(), start=1):
        schreiben(f"imgxy_{i}.svg", kachel(inhalt), f"`imgxy({i})`: a {was} on the walkway, 48 × 48")
    for i in range(1, 4):
        schreiben(f"imgwww_{i}.svg", www(i), f"`imgwww({i})`: the web globe sending with {i} arc{'s' if i > 1 else ''}, 48 × 48")
    for i in range(1, 6):
        schreiben(f"imgwwandel_{i}.svg", wandel(i), f"`imgwwandel({i})`: a file drops out of the globe, frame {i}, 48 × 48")
    for i in range(1, 9):
        schreiben(f"Dreh_{i}.svg", dreh(i), f"`Dreh({i})`: windmill on the walkway, turned {(i - 1) * 45}°, 48 × 48")
    schreiben("imgKiste.svg", kiste(), "`imgKiste`: a closed box (never shown), 48 × 48")
    schreiben("imgFahne.svg", fahne(), "`imgFahne`: a flag (never shown), 48 × 48")
    schreiben("Picture1.svg", wolke(), "`Picture1`: cloud with a download arrow, 61 × 40")
    schreiben("Picture2.svg", ordner(False), "`Picture2`: the data store folder, 32 × 32")
    schreiben("Picture3.svg", ordner(True), "`Picture3`: the data store folder with a download arrow, 32 × 32")

    qrc_schreiben(os.path.join(ZIEL, "download.qrc"), "/download", [p for p, _ in DATEIEN])
    for p, b in DATEIEN:
        print(f"| download/{p} | {b} | GPL-3.0-or-later |")


if __name__ == "__main__":
    main()
