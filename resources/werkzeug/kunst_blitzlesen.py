#!/usr/bin/env python3
"""Writes the artwork of the flash-reading window (resources/blitzlesen/), its resource list and README.

Run from anywhere: python3 resources/werkzeug/kunst_blitzlesen.py. The output is committed.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kunst_basis import *  # noqa: E402

ZIEL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "blitzlesen")
DATEIEN = []


def schreiben(name, inhalt, beschreibung):
    os.makedirs(ZIEL, exist_ok=True)
    with open(os.path.join(ZIEL, name), "w", encoding="utf-8") as f:
        f.write(inhalt)
    DATEIEN.append((name, beschreibung))


BLITZ = "M 46 2 L 14 64 L 36 64 L 20 128 L 66 50 L 42 50 L 62 2 Z"


def blitz():
    """The yellow lightning that starts a task, 80 x 141."""
    return svg(80, 141, g(pfad(BLITZ, GELB) + pfad("M 44 10 L 24 56 L 30 56", "none", ' stroke="#fff3b0" stroke-width="4"'),
                          x=-2, y=4, s=1.0, sw=4))


def hintergrund():
    """800 x 600: a sky with clouds, a reading desk below, the switch column on the right."""
    himmel = (rechteck(0, 0, 800, 600, "#cfe8ff") +
              pfad("M 0 0 L 800 0 L 800 330 L 0 330 Z", "#a9d3ff", OHNE))
    wolken = ""
    for x, y, s in ((70, 40, 1.0), (300, 70, 0.8), (520, 30, 0.9)):
        wolken += g(ell(0, 20, 44, 20, W, extra=OHNE) + ell(-30, 26, 26, 16, W, extra=OHNE) +
                    ell(34, 26, 28, 16, W, extra=OHNE) + ell(6, 8, 26, 18, W, extra=OHNE), x=x, y=y, s=s)
    boden = (rechteck(0, 500, 650, 100, "#deb887", extra=OHNE) +
             "".join(linie(0, y, 650, y, "#c8a06a", 2) for y in (530, 560, 590)))
    spalte = (rechteck(648, 0, 152, 600, "#1d3557", extra=OHNE) +
              rechteck(648, 0, 6, 600, "#457b9d", extra=OHNE) +
              rechteck(658, 160, 134, 380, "#264b73", r=12, extra=' stroke="#8ecae6" stroke-width="2"'))
    return svg(800, 600, himmel + wolken + boden + spalte)


def tafel():
    """632 x 213: the wooden panel behind the row of pictures."""
    return svg(632, 213, rechteck(3, 3, 626, 207, HOLZ, r=18, extra=f' stroke="{BRAUN}" stroke-width="5"') +
               rechteck(16, 16, 600, 181, "#f5deb3", r=12, extra=' stroke="#c8a06a" stroke-width="3"'))


def schalter(rechts):
    """91 x 42: a slide switch, knob on the left (0) or right (1)."""
    bahn = rechteck(3, 9, 85, 24, "#9be564" if rechts else GRAU_H, r=12, extra=f' stroke="{O}" stroke-width="3"')
    kx = 66 if rechts else 25
    knopf = (kreis(kx, 21, 18, GELB if rechts else W, f' stroke="{O}" stroke-width="3"') +
             kreis(kx - 5, 15, 5, W, OHNE))
    return svg(91, 42, bahn + knopf)


def main():
    if os.path.isdir(ZIEL):
        for n in os.listdir(ZIEL):
            if n.endswith(".svg"):
                os.remove(os.path.join(ZIEL, n))
    schreiben("Hintergrund.svg", hintergrund(), "background of `Blitzlesen`: sky, desk and switch column, 800 × 600")
    schreiben("Blitz.svg", blitz(), "`Image2` of `Blitzlesen` and of its teacher page: yellow lightning, 80 × 141")
    schreiben("Tafel.svg", tafel(), "`Image4` of `Blitzlesen`: wooden panel behind the pictures, 632 × 213")
    schreiben("Schalter_0.svg", schalter(False), "`Image1(1)`, `(3)`, `(5)` of `Blitzlesen`: slide switch, knob left, 91 × 42")
    schreiben("Schalter_1.svg", schalter(True), "`Image1(0)`, `(2)`, `(4)` of `Blitzlesen`: slide switch, knob right, 91 × 42")

    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/blitzlesen">']
    qrc += [f"    <file>{p}</file>" for p, _ in DATEIEN]
    qrc += ["</qresource>", "</RCC>", ""]
    with open(os.path.join(ZIEL, "blitzlesen.qrc"), "w", encoding="utf-8") as f:
        f.write("\n".join(qrc))
    zeilen = ["# Artwork of the flash-reading window", "",
              "Drawn for Kritzelhafen and written by `../werkzeug/kunst_blitzlesen.py` (the output is committed). "
              "Compiled in through `blitzlesen.qrc`, under the resource path `:/blitzlesen/`. The reading robot "
              "comes from the picture store (`lesebot`).", "",
              "| file | what it shows | licence |", "|---|---|---|"]
    zeilen += [f"| {p} | {b} | GPL-3.0-or-later |" for p, b in DATEIEN]
    zeilen += ["| blitzlesen.qrc | the resource list, written by the generator | GPL-3.0-or-later |", ""]
    with open(os.path.join(ZIEL, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(zeilen))
    print(f"{len(DATEIEN)} pictures written")


if __name__ == "__main__":
    main()
