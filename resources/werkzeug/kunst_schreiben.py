#!/usr/bin/env python3
"""Writes the pictures of the story workshop's format and picture panels and the gallery's ring into
resources/schreiben/. Run: python3 resources/werkzeug/kunst_schreiben.py (the output is committed;
schreiben.qrc and the README list the files by hand)."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kunst_basis import *  # noqa: E402

ZIEL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "schreiben")


def schreiben(name, inhalt):
    with open(os.path.join(ZIEL, name), "w", encoding="utf-8") as f:
        f.write(inhalt)
    print(name)


def knopf(zeichen, an):
    """A 30 x 30 format button: lit yellow and pressed in while its format is in force, grey otherwise."""
    if an:
        grund = rechteck(1.5, 1.5, 27, 27, GELB, r=5, extra=f' stroke="{ORANGE}" stroke-width="2.5"')
        grund += rechteck(4, 4, 22, 4, GELB_H, r=2)
    else:
        grund = rechteck(1.5, 1.5, 27, 27, GRAU_H, r=5, extra=f' stroke="{GRAU}" stroke-width="1.5"')
    return svg(30, 30, grund + zeichen)


def buchstabe(t, groesse=20, kursiv=False, unter=False, y=22):
    k = ' font-style="italic"' if kursiv else ""
    s = (f'<text x="15" y="{y}" font-family="{SCHRIFT}" font-size="{groesse}" font-weight="bold"{k} '
         f'text-anchor="middle" fill="{O}">{t}</text>')
    if unter:
        s += rechteck(8, y + 2.5, 14, 2.2, O)
    return s


def zeilen(art):
    laengen = [18, 12, 18, 10]
    s = ""
    for i, l in enumerate(laengen):
        x = {"links": 6, "rechts": 24 - l, "zentriert": 15 - l / 2}[art]
        s += rechteck(x, 7 + i * 5, l, 2.4, O, r=1)
    return s


def format_oeffner(offen):
    """cmdFormat: letters in two colours and a brush on a machine button; lit while the panel is open."""
    grund = rechteck(3, 3, 64, 62, GELB_H if offen else BLAU_H, r=12, extra=f' stroke="{O}" stroke-width="3"')
    a = (f'<text x="22" y="46" font-family="{SCHRIFT}" font-size="34" font-weight="bold" text-anchor="middle" '
         f'fill="#e63946">A</text>'
         f'<text x="43" y="46" font-family="{SCHRIFT}" font-size="26" font-style="italic" font-weight="bold" '
         f'text-anchor="middle" fill="#1d6fe0">a</text>')
    pinsel = g(rechteck(-3, -24, 6, 16, HOLZ, extra=f' stroke="{O}" stroke-width="1.5"') +
               pfad("M -4 -8 L 4 -8 L 3 0 L 0 4 L -3 0 Z", "#2dbd4e", f' stroke="{O}" stroke-width="1.5"'),
               x=56, y=54, rot=20)
    balken = rechteck(12, 52, 38, 5, "#ff8c1a", r=2)
    return svg(70, 68, grund + a + balken + pinsel)


def bilder_oeffner():
    """cmdBilder: a framed picture with a hill and the sun."""
    grund = rechteck(3, 3, 66, 64, BLAU_H, r=12, extra=f' stroke="{O}" stroke-width="3"')
    rahmen = rechteck(12, 14, 48, 40, HOLZ, r=3, extra=f' stroke="{O}" stroke-width="2.5"')
    bild = rechteck(17, 19, 38, 30, "#cfefff")
    bild += kreis(46, 27, 5, GELB, f' stroke="{ORANGE}" stroke-width="1.5"')
    bild += pfad("M 17 49 L 28 33 L 36 42 L 42 36 L 55 49 Z", GRUEN, f' stroke="{O}" stroke-width="1.5"')
    return svg(72, 70, grund + rahmen + bild)


def drucker():
    """Print: a printer with a sheet coming out."""
    s = rechteck(8, 3, 16, 10, W, extra=f' stroke="{O}" stroke-width="1.5"')
    s += rechteck(3, 11, 26, 12, GRAU, r=3, extra=f' stroke="{O}" stroke-width="1.8"')
    s += kreis(24, 15, 1.6, GRUEN)
    s += rechteck(8, 19, 16, 11, W, extra=f' stroke="{O}" stroke-width="1.5"')
    s += rechteck(11, 23, 10, 1.4, O) + rechteck(11, 26, 7, 1.4, O)
    return svg(32, 32, s)


def main():
    for name, zeichen in (("fett", buchstabe("F")), ("kursiv", buchstabe("K", kursiv=True)),
                          ("unter", buchstabe("U", unter=True, y=21)),
                          ("links", zeilen("links")), ("zentriert", zeilen("zentriert")),
                          ("rechts", zeilen("rechts")),
                          ("klein", buchstabe("A", 11, y=20)), ("mittel", buchstabe("A", 17, y=21)),
                          ("gross", buchstabe("A", 25, y=25))):
        for an in (1, 0):
            schreiben(f"{name}_{an}.svg", knopf(zeichen, an == 1))
    for offen in (0, 1):
        schreiben(f"cmdFormat_{offen}.svg", format_oeffner(offen == 1))
    schreiben("cmdBilder.svg", bilder_oeffner())
    schreiben("Print.svg", drucker())
    schreiben("imgKreisBlau.svg", svg(60, 63, ell(30, 31.5, 27, 28.5, "none", extra=' stroke="#1d4fe0" stroke-width="4"')))


if __name__ == "__main__":
    main()
