#!/usr/bin/env python3
"""Writes the artwork of the sound-position window "WoLaut" into resources/wolaut/ with its own
resource list and README. Run: python3 resources/werkzeug/kunst_wolaut.py (the output is committed)."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kunst_basis import *  # noqa: E402

ZIEL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "wolaut")
DATEIEN = []

STUFE = [ROT, ORANGE, TUERKIS]


def schreiben(name, inhalt, beschreibung):
    os.makedirs(ZIEL, exist_ok=True)
    with open(os.path.join(ZIEL, name), "w", encoding="utf-8") as f:
        f.write(inhalt)
    DATEIEN.append((name, beschreibung))


def trichter():
    return svg(144, 36, g(pfad("M 3 3 L 141 3 L 107 35 L 37 35 Z", GRAU_H, ' stroke-width="3"') +
                          rechteck(2, 2, 140, 6, GRAU, r=3, extra=' stroke-width="2"'), sw=3))


def rohr():
    return svg(70, 40, rechteck(0, 0, 70, 40, GRAU) + rechteck(12, 0, 18, 40, GRAU_H) +
               rechteck(0, 0, 4, 40, O) + rechteck(66, 0, 4, 40, O))


def stufe(i, w, h):
    farbe = STUFE[i]
    koerper = rechteck(2, 2, w - 4, h - 4, farbe, r=8, extra=' stroke-width="3"')
    # three boxes for the beginning, the middle and the end of a word; the button's own is filled
    kaesten = ""
    bw = (w - 24) / 3
    for k in range(3):
        x = 8 + k * (bw + 4)
        kaesten += rechteck(round(x, 1), 10, round(bw, 1), 18, GELB if k == i else W, r=3, extra=' stroke-width="2"')
    schlitz = rechteck(5, h - 35, w - 10, 31, O, r=6, extra=OHNE)
    return svg(w, h, g(koerper + kaesten + schlitz, sw=3))


LAMPEN = [("#7f5539", "#9c6644", "off (brown)"), (GRUEN, GRUEN_H, "green"), (ROT_D, "#ff8fa3", "red")]


def lampe(i):
    f, hell, _ = LAMPEN[i]
    return svg(84, 28, rechteck(1.5, 1.5, 81, 25, f, r=12, extra=f' stroke="{O}" stroke-width="3"') +
               ell(30, 10, 18, 4, hell, extra=OHNE))


def roboarm():
    arm = (rechteck(4, 44, 40, 20, GRAU, r=4) + kreis(24, 44, 9, GELB) +
           linie(24, 44, 62, 18, O, 14) + linie(24, 44, 62, 18, GRAU_H, 8) + kreis(62, 18, 8, GELB) +
           linie(62, 18, 96, 30, O, 12) + linie(62, 18, 96, 30, GRAU_H, 6) +
           pfad("M 96 30 L 110 20 M 96 30 L 110 42", extra=' stroke-width="5"'))
    return svg(114, 66, g(arm, sw=3))


def main():
    if os.path.isdir(ZIEL):
        for n in os.listdir(ZIEL):
            if n.endswith(".svg"):
                os.remove(os.path.join(ZIEL, n))
    schreiben("trichter.svg", trichter(), "`ImgTrichter`: funnel, 144 × 36")
    schreiben("rohr.svg", rohr(), "`ImgRohr`: pipe, stretched to its height, 70 × 40")
    for i, (w, h, wo) in enumerate(((97, 81, "beginning"), (104, 80, "middle"), (95, 81, "end"))):
        schreiben(f"stufe_{i}.svg", stufe(i, w, h), f"`ImgWo({i})`: answer button ({wo}) as a step, {w} × {h}")
    for i in range(3):
        schreiben(f"lampe_{i}.svg", lampe(i), f"`Image2({i})`: lamp {LAMPEN[i][2]}, 84 × 28")
    schreiben("roboarm.svg", roboarm(), "`imgRoboArm`: robot arm, 114 × 66")

    qrc_schreiben(os.path.join(ZIEL, "wolaut.qrc"), "/wolaut", [p for p, _ in DATEIEN])
    zeilen = ["# Artwork of the sound-position window", "",
              "Drawn for Kritzelhafen and written by `../werkzeug/kunst_wolaut.py`; compiled in through `wolaut.qrc` "
              "under the resource path `:/wolaut/`.", "",
              "| file | what it shows | licence |", "|---|---|---|"]
    zeilen += [f"| {p} | {b} | GPL-3.0-or-later |" for p, b in DATEIEN]
    zeilen += ["| wolaut.qrc | the resource list, written by the generator | GPL-3.0-or-later |", ""]
    with open(os.path.join(ZIEL, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(zeilen))
    print(f"{len(DATEIEN)} pictures written")


if __name__ == "__main__":
    main()
