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
    # three boxes for the beginning, the middle and the end of a word, the button's own filled; a flat strip
    # along the top edge, so that the spelled letter, which lands between it and the lamp, covers none of them
    kaesten = ""
    bw = (w - 24) / 3
    for k in range(3):
        x = 8 + k * (bw + 4)
        kaesten += rechteck(round(x, 1), 5, round(bw, 1), 7, GELB if k == i else W, r=2, extra=' stroke-width="1.5"')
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


# The floating initial-sound table, 780 x 290: keys of 50 pixels at a pitch of 52, rows at 60, 132 and 204,
# the first column at 4 and row 3 indented by 26 (as the window places them). Slots are drawn for the keys
# of the letters the exercise can ask for; a short vowel shares one slot with its long vowel.
TAB_W, TAB_H = 780, 290
TAB_SLOTS = [(0, 1, 1), (0, 2, 2), (0, 4, 1), (0, 5, 1), (0, 6, 1), (0, 7, 2), (0, 9, 2), (0, 11, 2), (0, 13, 1),
             (1, 0, 2), (1, 2, 1), (1, 3, 1), (1, 4, 1), (1, 5, 1), (1, 6, 1), (1, 8, 1), (1, 9, 1),
             (2, 4, 1), (2, 5, 1), (2, 6, 1)]
TAB_BLAU = "#1d3d8f"
TAB_BLAU_H = "#2f56b8"


def anlauttab():
    inhalt = rechteck(1.5, 1.5, TAB_W - 3, TAB_H - 3, TAB_BLAU, extra=f' stroke="{O}" stroke-width="3"')
    inhalt += rechteck(734, 6, 42, TAB_H - 12, "#16306f", r=10, extra=OHNE)
    for reihe, spalte, breite in TAB_SLOTS:
        x = 4 + (26 if reihe == 2 else 0) + spalte * 52 - 0.5
        y = 60 + reihe * 72 - 24
        inhalt += rechteck(x, y, breite * 52 - 1, 77, TAB_BLAU_H, r=7, extra=' stroke="#0f2457" stroke-width="1.5"')
    inhalt += text(600, 262, "Anlaut-Tabelle", 20, farbe=GELB_H)
    return svg(TAB_W, TAB_H, inhalt)


def pfeilknopf(nach_unten):
    """A corner button: an arrow into the top-left or the bottom-right corner, 36 x 36."""
    koerper = rechteck(1.5, 1.5, 33, 33, GELB, r=8, extra=' stroke-width="2.5"')
    pfeil = pfad("M 9 9 L 25 25 M 9 9 L 9 19 M 9 9 L 19 9", extra=' stroke-width="4"')
    ecke = pfad("M 5 14 L 5 5 L 14 5", extra=f' stroke="{ROT_D}" stroke-width="3"')
    bild = g(koerper + pfeil + ecke, sw=2.5)
    if nach_unten:
        bild = f'<g transform="rotate(180 18 18)">{bild}</g>'
    return svg(36, 36, bild)


def griff():
    """The drag handle, 36 x 186: a grip with a four-way arrow."""
    inhalt = rechteck(1.5, 1.5, 33, 183, GRAU_H, r=10, extra=' stroke-width="2.5"')
    for y in list(range(22, 70, 10)) + list(range(120, 168, 10)):
        inhalt += linie(10, y, 26, y, GRAU, 3)
    inhalt += pfad("M 18 78 L 18 108 M 4 93 L 32 93 M 18 78 L 13 84 M 18 78 L 23 84 M 18 108 L 13 102 "
                   "M 18 108 L 23 102 M 4 93 L 10 88 M 4 93 L 10 98 M 32 93 L 26 88 M 32 93 L 26 98",
                   extra=' stroke-width="3"')
    return svg(36, 186, g(inhalt, sw=2.5))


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
    schreiben("anlauttab.svg", anlauttab(), "background of the floating table `woLautAnlauttab`: blue board with "
              "the key slots of the 20 letters, 780 × 290")
    schreiben("ImgMove.svg", griff(), "`ImgMove` of `woLautAnlauttab`: drag handle, 36 × 186")
    schreiben("Image1.svg", pfeilknopf(False), "`Image1` of `woLautAnlauttab`: button to the top-left corner, 36 × 36")
    schreiben("Image2.svg", pfeilknopf(True), "`Image2` of `woLautAnlauttab`: button to the bottom-right corner, 36 × 36")

    verzeichnis_schreiben(ZIEL, "wolaut", "Artwork of the sound-position window",
                          "Drawn for Kritzelhafen and written by `../werkzeug/kunst_wolaut.py`; compiled in through `wolaut.qrc` "
                          "under the resource path `:/wolaut/`.",
                          DATEIEN)
    print(f"{len(DATEIEN)} pictures written")


if __name__ == "__main__":
    main()
