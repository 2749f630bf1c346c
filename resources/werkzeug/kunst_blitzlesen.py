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
    schreiben("Blitz.svg", blitz(), "`Image2` of `Blitzlesen` and of its teacher page: yellow lightning, 80 × 141")
    schreiben("Tafel.svg", tafel(), "`Image4` of `Blitzlesen`: wooden panel behind the pictures, 632 × 213")
    schreiben("Schalter_0.svg", schalter(False), "`Image1(1)`, `(3)`, `(5)` of `Blitzlesen`: slide switch, knob left, 91 × 42")
    schreiben("Schalter_1.svg", schalter(True), "`Image1(0)`, `(2)`, `(4)` of `Blitzlesen`: slide switch, knob right, 91 × 42")

    verzeichnis_schreiben(ZIEL, "blitzlesen", "Artwork of the flash-reading window",
                          "Drawn for Kritzelhafen and written by `../werkzeug/kunst_blitzlesen.py` (the output is committed). "
                          "Compiled in through `blitzlesen.qrc`, under the resource path `:/blitzlesen/`. The reading robot "
                          "comes from the picture store (`lesebot`); the window paints its background itself.",
                          DATEIEN)
    print(f"{len(DATEIEN)} pictures written")


if __name__ == "__main__":
    main()
